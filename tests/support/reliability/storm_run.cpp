// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/reliability/storm_run.h"

#include "player/notebook.h"
#include "support/app_kit/manual_clock.h"
#include "support/app_kit/test_game.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>

#include <algorithm>

namespace gorlo::testkit {

namespace {

// Replays of a shrinking storm stop here even if more could be cut.
constexpr qint64 shrinkBudgetMs = 180'000;

// One replay: its own windows, its own clock and the rules that watch them. Each event goes
// through apply(), and the caller then reads rules() and hung() to decide whether to go on.
class Storm {
  public:
    Storm(std::uint64_t wordSeed, const GameInvariants::ExtraRule& extra)
        : label3_(testkit::child<QWidget>(w_.Form1, "Label3")),
          jouer_(testkit::child<QAbstractButton>(w_.Form5, "Button1")) {
        // Seeding comes before start(), as do the rules, so that the game starts with its draw
        // fixed and its watch in place.
        w_.Form1.game().draw().seed(wordSeed);
        rules_.emplace(w_.Form1, extra);
        game_.start();
        holdTimer();
    }

    GameInvariants& rules() { return *rules_; }

    // An event that does not fit the moment, such as a menu command behind a modal window or a
    // dialog button with no dialog, does nothing. Any part of a storm can therefore be played,
    // which shrinkStorm() relies on when it leaves events out.
    void apply(const StormEvent& e) {
        QWidget* modal = QApplication::activeModalWidget();
        switch (e.act) {
        case StormAct::Key:
            sendKey(modal, e.key, e.text, e.modifiers);
            break;
        case StormAct::WordLetter:
            sendWordLetter(modal, e);
            break;
        case StormAct::Tick:
            w_.Form1.Timer1Timer(); // ticks go on behind a modal window too
            break;
        case StormAct::ClickLabel3:
            // A hidden label is not there to be clicked.
            if (!modal && !label3_->isHidden()) {
                QTest::mouseClick(label3_, Qt::LeftButton);
            }
            break;
        case StormAct::MenuNouveauJeu:
            if (!modal) {
                testkit::child<QAction>(w_.Form1, "Nouveaujeu1")->trigger();
            }
            break;
        case StormAct::MenuNiveau:
            if (!modal) {
                testkit::child<QAction>(w_.Form1, "Niveau1")->trigger();
            }
            break;
        case StormAct::DialogLevel:
            if (w_.Form5.isVisible()) {
                // The clamp keeps a hand-written event, or one with the default param of 0, within
                // the four levels.
                testkit::levelButton(w_.Form5, gorlo::Level(std::clamp(e.param, 1, 4)))->click();
            }
            break;
        case StormAct::DialogJouer:
            if (w_.Form5.isVisible()) {
                jouer_->click();
            }
            break;
        case StormAct::DialogClose:
            if (w_.Form5.isVisible()) {
                w_.Form5.close();
            }
            break;
        case StormAct::Advance:
            // Stops early once nothing waits: with three pauses left, an advance of 200 moves past
            // three.
            for (int k = 0; k < e.param && game_.clock()->waiting(); ++k) {
                game_.clock()->reachDeadline();
            }
            break;
        case StormAct::Drain:
            // Once set, hung_ stays set, and the short circuit keeps a hung game from being
            // drained again.
            hung_ = hung_ || !drain();
            break;
        }
        holdTimer();
    }

    // Plays everything waiting; false if it never ends.
    bool drain() { return game_.playUntilIdle(); }

    // Set when handlers were left waiting forever.
    bool hung() const { return hung_; }

  private:
    // The storm is the only source of ticks, so that a replay meets the same ones ("Jouer" restarts
    // the real timer).
    void holdTimer() { game_.holdTimer(); }

    // While a modal window is open its focused control takes the keys, as the window system does.
    void sendKey(QWidget* modal, int key, const QString& text, int modifiers) {
        QWidget* target = &w_.Form1;
        if (modal) {
            target = modal->focusWidget() ? modal->focusWidget() : modal;
        }
        // sendEvent delivers before it returns, without a turn of the event loop, so burst keys
        // follow each other directly. It does not take the event over, so one on the stack will
        // do.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), text);
        QCoreApplication::sendEvent(target, &release);
    }

    void sendWordLetter(QWidget* modal, const StormEvent& e) {
        const std::u16string& mot = w_.Form1.game().state().mot;
        // The position wraps: 7 in a word of five letters gives 7 % 5 = 2, the third letter. With
        // no word yet, an E is typed instead.
        const char16_t capital = mot.empty() ? u'E' : mot[std::size_t(e.param) % mot.size()];
        const bool upper = e.modifiers & Qt::ShiftModifier;
        // This arithmetic, and the key code below, hold only for capitals from A to Z: D becomes d
        // and Key_A + 3.
        const char16_t typed = upper ? capital : char16_t(capital - u'A' + u'a');
        sendKey(modal, Qt::Key_A + (capital - u'A'), QString(QChar(typed)), e.modifiers);
    }

    // The order of the members matters: w_ refers into game_, the two widgets are looked up
    // through w_, and rules_ comes last so that it is destroyed before the windows it watches.
    testkit::TestGame game_;
    GameWindows& w_ = game_.w;
    QWidget* label3_;
    QAbstractButton* jouer_;
    bool hung_ = false;
    std::optional<GameInvariants> rules_;
};

const QString hangRule = QStringLiteral("hang: handlers were left waiting and nothing moves any more");

// Reads the counters at the moment of the return, so a failed run still reports what it did up to
// the failure.
StormOutcome tally(const GameInvariants& rules, std::optional<StormFailure> failure = std::nullopt) {
    return {std::move(failure), rules.handlersRun(), rules.gamesOpened(), rules.wins(), rules.losses()};
}

// The part before the first colon, "hang" for hangRule, or the whole text if it has none. Details
// after the colon may differ between replays without making it another rule.
QString ruleName(const QString& rule) {
    return rule.section(u':', 0, 0);
}

} // namespace

StormOutcome playStorm(const std::vector<StormEvent>& events, std::uint64_t wordSeed,
                       const GameInvariants::ExtraRule& extra) {
    Storm storm(wordSeed, extra);
    for (std::size_t i = 0; i < events.size(); ++i) {
        storm.apply(events[i]);
        if (!events[i].burst) {
            QCoreApplication::processEvents();
        }
        // Checked after burst events too, before the event loop has had its turn. A broken rule is
        // reported ahead of a hang found at the same event.
        storm.rules().checkWidgets();
        if (!storm.rules().broken().isEmpty()) {
            return tally(storm.rules(), StormFailure{i, storm.rules().broken()});
        }
        if (storm.hung()) {
            return tally(storm.rules(), StormFailure{i, hangRule});
        }
    }
    // A failure in the closing drain is put down to the last event. An empty storm gives 0, an
    // index with no event behind it.
    const std::size_t last = events.empty() ? 0 : events.size() - 1;
    if (!storm.drain()) {
        return tally(storm.rules(), StormFailure{last, hangRule});
    }
    storm.rules().checkWidgets();
    if (!storm.rules().broken().isEmpty()) {
        return tally(storm.rules(), StormFailure{last, storm.rules().broken()});
    }
    return tally(storm.rules());
}

// The list is replaced only by one that has just failed in a replay. If no shorter list fails, the
// events up to the failure come back as they were, without having been replayed themselves.
std::vector<StormEvent> shrinkStorm(const std::vector<StormEvent>& events, const StormFailure& failure,
                                    std::uint64_t wordSeed, const GameInvariants::ExtraRule& extra,
                                    int maxRuns) {
    const QString rule = ruleName(failure.rule);
    std::vector<StormEvent> current(
        events.begin(), events.begin() + std::ptrdiff_t(std::min(failure.event + 1, events.size())));
    QElapsedTimer budget;
    budget.start();
    int runs = 0;
    // Counts the replay and, when the same rule breaks, also cuts the candidate after the event
    // where it broke. A different rule counts as no failure, so the search does not drift to
    // another fault.
    const auto stillFails = [&](std::vector<StormEvent>& candidate) {
        ++runs;
        const StormOutcome outcome = playStorm(candidate, wordSeed, extra);
        if (!outcome.failure || ruleName(outcome.failure->rule) != rule) {
            return false;
        }
        candidate.resize(std::min(candidate.size(), outcome.failure->event + 1));
        return true;
    };
    // Looked at between replays only, so a replay under way is finished even past the time limit.
    const auto withinBudget = [&] { return runs < maxRuns && budget.elapsed() < shrinkBudgetMs; };

    std::size_t chunks = 2;
    while (current.size() >= 2 && withinBudget()) {
        const std::size_t size = current.size();
        // Rounded up so that the chunks cover the list: 10 events in 4 chunks give a size of 3,
        // starting at 0, 3, 6 and 9, the last holding one event.
        const std::size_t chunk = (size + chunks - 1) / chunks;
        bool reduced = false;
        for (std::size_t start = 0; start < size && withinBudget(); start += chunk) {
            std::vector<StormEvent> candidate(current.begin(), current.begin() + std::ptrdiff_t(start));
            candidate.insert(candidate.end(), current.begin() + std::ptrdiff_t(std::min(size, start + chunk)),
                             current.end());
            if (!candidate.empty() && stillFails(candidate)) {
                current = std::move(candidate);
                // One chunk is gone, so one fewer keeps the chunk size about the same; the search
                // starts again from the front of the shorter list.
                chunks = std::max<std::size_t>(chunks - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            // The chunks were already single events, so nothing finer is left to try.
            if (chunks >= size) {
                break;
            }
            // Halves the chunks, down to single events: for 10 events the counts run 2, 4, 8, 10.
            chunks = std::min(size, chunks * 2);
        }
    }
    return current;
}

} // namespace gorlo::testkit
