// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A thousand complete games in a row, in virtual time, with random levels and random guesses: each
// one ends in a win or a loss, on a word of the level chosen for it, and the thousandth leaves the
// program holding no more memory than the first did.

#include "support/reliability/heap_in_use.h"
#include "support/reliability/long_play.h"
#include "support/reliability/offscreen_noise.h"

#include <QTest>

using namespace gorlo;
using namespace gorlo::testkit;

namespace {

constexpr int games = 1000;
constexpr std::uint64_t seed = 1000;
// The first games still find new high-water marks (the longest drawing so far, the first win and
// the first loss): a few kilobytes that level off within a hundred games. Anything a game kept would
// add up far beyond it over a thousand games, and show in the second half alone.
constexpr std::size_t warmUpBytes = 32 * 1024;
constexpr std::size_t secondHalfSlackBytes = 4 * 1024;

} // namespace

class LongPlayTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { dropOffscreenRaiseWarnings(); }

    void thousandGamesEndAndHoldNoMoreMemoryThanTheFirst() {
        LongPlay play(seed);
        QString fault = play.playOneGame();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Everything a game needs once (fonts, the canvas, the pens) is in place after the first one.
        const std::size_t afterFirst = heapInUse();

        std::size_t afterHalf = 0;
        for (int game = 2; game <= games; ++game) {
            fault = play.playOneGame();
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            if (game == games / 2) {
                afterHalf = heapInUse();
            }
        }
        const std::size_t afterAll = heapInUse();
        qInfo("long play: %zu games (%zu won, %zu lost), %zu handlers; heap in use after game 1: %zu bytes, "
              "after game %d: %zu, after game %d: %zu",
              play.gamesPlayed(), play.wins(), play.losses(), play.handlers(), afterFirst, games / 2,
              afterHalf, games, afterAll);

        QCOMPARE(play.wins() + play.losses(), std::size_t(games));
        QVERIFY(play.wins() > 0);
        QVERIFY(play.losses() > 0);
        QVERIFY2(afterAll <= afterFirst + warmUpBytes,
                 qPrintable(QStringLiteral("the heap grew by %1 bytes after the first game")
                                .arg(qint64(afterAll) - qint64(afterFirst))));
        QVERIFY2(afterAll <= afterHalf + secondHalfSlackBytes,
                 qPrintable(QStringLiteral("the heap grew by %1 bytes over the last %2 games")
                                .arg(qint64(afterAll) - qint64(afterHalf))
                                .arg(games / 2)));
    }
};

QTEST_MAIN(LongPlayTest)
#include "tst_long_play.moc"
