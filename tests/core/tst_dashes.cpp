// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dashes of the hidden word: one per letter, from x = 300, 80 apart, drawn in two segments.
#include "core/game.h"
#include "support/core_kit/script_text.h"

#include <QTest>

using namespace gorlo;

using gorlo::Game;
using gorlo::OpKind;
using gorlo::Pen;
using gorlo::PenScript;

namespace {

// Runs the dashes alone on a fresh game: tirets draws the word itself, so force has to come before
// it to fix which word it gets.
PenScript dashesFor(const std::u16string& word) {
    Game game(gorlo::WordDraw(1));
    game.niveaux.select(gorlo::Level::facile);
    game.draw().force(word);
    Pen pen;
    game.tirets(pen);
    return pen.take();
}

} // namespace

class DashesTest : public QObject {
    Q_OBJECT

  private slots:
    // The last x is 300 + 80 * (n - 1) + 60 and the pauses add up to 130 + 225 * (n - 1): for SEC,
    // 300 + 160 + 60 = 520 and 130 + 450 = 580.
    void oneDashPerLetter_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("rightmostX");
        QTest::addColumn<long>("pauseSum");
        QTest::newRow("3 letters") << "SEC" << 520 << 580L;
        QTest::newRow("4 letters") << "LEGO" << 600 << 805L;
        QTest::newRow("5 letters") << "FOLVA" << 680 << 1030L;
        QTest::newRow("6 letters") << "DANIEL" << 760 << 1255L;
        QTest::newRow("7 letters") << "GOUACHE" << 840 << 1480L;
        QTest::newRow("8 letters") << "EMMANUEL" << 920 << 1705L;
        QTest::newRow("9 letters") << "PARAPLUIE" << 1000 << 1930L;
        QTest::newRow("10 letters") << "TELEVISION" << 1080 << 2155L;
    }
    void oneDashPerLetter() {
        QFETCH(QString, word);
        QFETCH(int, rightmostX);
        QFETCH(long, pauseSum);
        const PenScript script = dashesFor(word.toStdU16String());
        const int n = int(word.size());

        QStringList expected;
        for (int k = 1; k <= n; ++k) {
            const int s = 300 + 80 * (k - 1);
            // The 95 ms wait separates two dashes, so the first has none before it; with the two
            // 65 ms pauses inside a dash this makes 225 per further letter.
            if (k > 1) {
                expected << "pause 95";
            }
            // A dash is 60 long with a stop at 35, leaving a gap of 20 before the next one at s +
            // 80.
            expected << QStringLiteral("move %1 490").arg(s) << QStringLiteral("line %1 490 3").arg(s)
                     << "pause 65" << QStringLiteral("line %1 490 3").arg(s + 35) << "pause 65"
                     << QStringLiteral("line %1 490 3").arg(s + 60);
        }
        QCOMPARE(testkit::text(script), expected);

        int rightmost = 0;
        for (const gorlo::PenOp& op : script) {
            // Pauses count as 0, so the maximum comes from pen positions alone.
            rightmost = std::max(rightmost, op.kind == OpKind::Pause ? 0 : op.x);
        }
        QCOMPARE(rightmost, rightmostX);
        QCOMPARE(testkit::pauseSum(script), pauseSum);
        QCOMPARE(testkit::pauseSum(script), 130L + 225L * (n - 1));
    }

    void dashesDrawTheWordFirst() {
        Game game(gorlo::WordDraw(1));
        game.niveaux.select(gorlo::Level::difficile);
        game.draw().force(u"HALLEBARDE");
        Pen pen;
        game.tirets(pen);
        QVERIFY(game.state().mot == u"HALLEBARDE");
        // The pen is lifted once per dash, so ten letters give ten moves.
        QCOMPARE(testkit::only(pen.script(), OpKind::Move).size(), std::size_t{10});
    }
};

QTEST_GUILESS_MAIN(DashesTest)
#include "tst_dashes.moc"
