// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Twenty thousand random events on the game's windows, in virtual time: every kind of key, clicks on
// "Nouveau jeu", the menu's new game and level dialog, timer ticks, arriving in the middle of drawings
// and between them. After every handler the game must still keep its rules; a broken rule is reported
// with the storm's seed and the shortest list of events found that breaks it again.

#include "support/reliability/offscreen_noise.h"
#include "support/reliability/storm_run.h"

#include <QTest>

using namespace gorlo;
using namespace gorlo::testkit;

namespace {

constexpr std::size_t stormLength = 20'000;
// Any other seed can be tried with GORLO_STORM_SEED; a failing one is printed for the replay.
constexpr std::uint64_t defaultSeed = 20'261'217;

std::uint64_t stormSeed() {
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("GORLO_STORM_SEED").toULongLong(&ok);
    return ok ? seed : defaultSeed;
}

QString report(std::uint64_t seed, const std::vector<StormEvent>& events, const StormFailure& failure,
               const std::vector<StormEvent>& shortest) {
    QString text = QStringLiteral("storm of seed %1 broke a rule after event %2 of %3:\n  %4\n"
                                  "replay it with GORLO_STORM_SEED=%1; the shortest list of events found "
                                  "that breaks it (%5):\n")
                       .arg(seed)
                       .arg(failure.event + 1)
                       .arg(events.size())
                       .arg(failure.rule)
                       .arg(shortest.size());
    for (std::size_t i = 0; i < shortest.size(); ++i) {
        text += QStringLiteral("  %1. %2\n").arg(i + 1).arg(describe(shortest[i]));
    }
    return text;
}

} // namespace

class InputStormTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { dropOffscreenRaiseWarnings(); }

    void everyHandlerKeepsTheRulesThroughTheStorm() {
        const std::uint64_t seed = stormSeed();
        // Said first, so that even a crash leaves the seed in the log.
        qInfo("input storm: seed %llu, %zu events", static_cast<unsigned long long>(seed), stormLength);
        const std::vector<StormEvent> events = makeStorm(seed, stormLength);
        const StormOutcome outcome = playStorm(events, seed);
        if (outcome.failure) {
            const std::vector<StormEvent> shortest = shrinkStorm(events, *outcome.failure, seed);
            QFAIL(qPrintable(report(seed, events, *outcome.failure, shortest)));
        }
        qInfo("input storm: %zu handlers, %zu games opened, %zu won, %zu lost", outcome.handlers,
              outcome.games, outcome.wins, outcome.losses);
        // A storm that never reached the game, or never saw both endings, would prove little.
        QVERIFY(outcome.handlers > stormLength / 2);
        QVERIFY(outcome.wins > 0);
        QVERIFY(outcome.losses > 0);
    }

    void brokenRuleIsReportedWithItsSeedAndShortestEvents() {
        // A rule the game is bound to break: no wrong letter, ever.
        const GameInvariants::ExtraRule noWrongLetter = [](const gorlo::GameState& s) {
            return s.nberreur > 0 ? QStringLiteral("test rule: a wrong letter was counted") : QString();
        };
        const std::uint64_t seed = 7;
        const std::vector<StormEvent> events = makeStorm(seed, 3'000);
        const StormOutcome outcome = playStorm(events, seed, noWrongLetter);
        QVERIFY(outcome.failure);
        QVERIFY(outcome.failure->rule.startsWith("test rule"));

        const std::vector<StormEvent> shortest = shrinkStorm(events, *outcome.failure, seed, noWrongLetter);
        const QString text = report(seed, events, *outcome.failure, shortest);
        qInfo("%s", qPrintable(text));
        QVERIFY(text.contains("GORLO_STORM_SEED=7"));
        // Open a game, type a wrong letter, let the drawing run: no more than a handful of events.
        QVERIFY2(shortest.size() <= 5, qPrintable(text));
        const StormOutcome replay = playStorm(shortest, seed, noWrongLetter);
        QVERIFY(replay.failure);
        QCOMPARE(replay.failure->rule, outcome.failure->rule);
    }
};

QTEST_MAIN(InputStormTest)
#include "tst_input_storm.moc"
