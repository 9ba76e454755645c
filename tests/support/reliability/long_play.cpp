// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/reliability/long_play.h"

#include "core/cue_output.h"
#include "player/notebook.h"
#include "support/reliability/game_invariants.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

#include <algorithm>
#include <array>

namespace gorlo::testkit {

using namespace gorlo;

// Counts the cues that close a game.
class EndingRecorder final : public CueOutput {
  public:
    // The totals grow over the whole run and are not reset between games, so playOneGame compares
    // them with the values it noted earlier.
    void start(Cue cue) override {
        wins += cue == Cue::songagne ? 1 : 0;
        losses += cue == Cue::perdu ? 1 : 0;
    }
    std::size_t wins = 0;
    std::size_t losses = 0;
};

namespace {

constexpr std::int32_t lossAt = 7;
// Holds each of the 26 letters once. playOneGame copies exactly that many, and a missing letter
// could leave a word that cannot be completed.
constexpr std::u16string_view byFrequency = u"EASITNRULODCMPVGBFHQJXYZKW";

void press(QWidget* target, int key, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    // Delivered synchronously, so the event can live on the stack and the window has handled the
    // key by the time this returns.
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

// One seed feeds both the player's choices and the game's draw, so a failing run can be repeated
// from its seed. The recorder and seed are in place before FormShow runs.
LongPlay::LongPlay(std::uint64_t seed)
    : game_(testkit::Clock::virtualTime), endings_(std::make_unique<EndingRecorder>()), engine_(seed) {
    w_.Form1.setCueOutput(endings_.get());
    w_.Form1.game().draw().seed(seed);
    QObject::connect(&w_.Form1.dispatcher(), &Dispatcher::handlerStarted, [this] { ++handlers_; });
    w_.Form1.FormShow();
}

LongPlay::~LongPlay() {
    // The window was given a plain pointer to the recorder that endings_ owns, so it is taken back
    // before that object is deleted.
    w_.Form1.setCueOutput(nullptr);
}

bool LongPlay::settle() {
    return game_.playUntilIdle();
}

void LongPlay::pickLevel(Level level) {
    testkit::levelButton(w_.Form5, level)->click();
    testkit::child<QAbstractButton>(w_.Form5, "Button1")->click();
    // Ticks come from the play itself.
    game_.holdTimer();
}

void LongPlay::startGame() {
    // The first game opens by a timer tick called directly; later ones pick among the F2 key, a
    // click on the label and the menu entry, so all three ways get exercised.
    if (games_ == 0) {
        w_.Form1.Timer1Timer();
        return;
    }
    switch (below(3)) {
    case 0:
        press(&w_.Form1, Qt::Key_F2, {});
        break;
    case 1:
        QTest::mouseClick(testkit::child<QWidget>(w_.Form1, "Label3"), Qt::LeftButton);
        break;
    default:
        testkit::child<QAction>(w_.Form1, "Nouveaujeu1")->trigger();
        break;
    }
}

// Expects A to Z. The key code is the same for both cases and the text differs: for E the offset
// is 4, giving Key_E with either "E" or "e".
void LongPlay::type(char16_t capital) {
    const bool upper = below(2) == 0;
    const char16_t typed = upper ? capital : char16_t(capital - u'A' + u'a');
    press(&w_.Form1, Qt::Key_A + (capital - u'A'), QString(QChar(typed)));
}

// Plays from level choice to ending and returns an empty string, or the first fault found. games_
// and the tallies move only on success, so a fault names the game that was under way.
QString LongPlay::playOneGame() {
    const int game = int(games_) + 1;
    const auto fault = [game](const QString& what) {
        return QStringLiteral("game %1: %2").arg(game).arg(what);
    };

    // The start dialog is up at start-up; later it comes from the menu.
    if (games_ > 0) {
        testkit::child<QAction>(w_.Form1, "Niveau1")->trigger();
        if (!settle() || !w_.Form5.isVisible()) {
            return fault(QStringLiteral("the start dialog did not open from the menu"));
        }
    }
    const auto level = Level(1 + below(4));
    pickLevel(level);
    startGame();
    // The opening must be drawn to its end before the state is judged and letters are typed.
    if (!settle()) {
        return fault(QStringLiteral("the game's opening never ended"));
    }
    const GameState& s = w_.Form1.game().state();
    if (!s.enmarche || s.nberreur != 0 || s.gains != 0) {
        return fault(QStringLiteral("the game did not open fresh"));
    }
    if (!inLevelList(s.mot, level)) {
        return fault(QStringLiteral("%1 is not a word of level %2")
                         .arg(QString::fromStdU16String(s.mot))
                         .arg(int(level)));
    }

    // Noted before any letter, so that the ending of this game can be told from those of earlier
    // ones.
    const std::size_t winsBefore = endings_->wins;
    const std::size_t endingsBefore = winsBefore + endings_->losses;
    // Half the games are guessed blindly; in the other half the player knows which letters French
    // words use most, give or take a few, and wins now and then.
    std::array<char16_t, 26> alphabet{};
    std::copy_n(byFrequency.begin(), alphabet.size(), alphabet.begin());
    if (below(2) == 0) {
        std::shuffle(alphabet.begin(), alphabet.end(), engine_);
    } else {
        for (int swap = 0; swap < 4; ++swap) {
            // The index stays within 0..24, so k + 1 is at most 25, the last letter. Each swap
            // moves a letter by one place, so four of them keep the order close to the frequency
            // list.
            const auto k = std::size_t(below(25));
            std::swap(alphabet[k], alphabet[k + 1]);
        }
    }
    // Stops at the first ending, or after all 26 letters if none comes, which the check below
    // reports.
    for (std::size_t k = 0; k < alphabet.size() && endings_->wins + endings_->losses == endingsBefore; ++k) {
        type(alphabet[k]);
        // Now and then a letter already tried, which must change nothing.
        if (k > 0 && below(5) == 0) {
            // Picks from the places before k, so the letter has been typed in this game. It goes
            // out before settle(), right behind the new letter.
            type(alphabet[std::size_t(below(int(k)))]);
        }
        if (!settle()) {
            return fault(QStringLiteral("a letter's drawing never ended"));
        }
    }

    const std::size_t endings = endings_->wins + endings_->losses - endingsBefore;
    // Zero means the alphabet ran out with the game still open; two or more means it was closed
    // more than once.
    if (endings != 1) {
        return fault(QStringLiteral("%1 endings after every letter was tried").arg(endings));
    }
    const bool won = s.gains == std::int32_t(s.mot.size());
    const bool lost = s.nberreur == lossAt;
    // Equal flags mean both outcomes or neither. For a word of 6 letters, gains 6 with nberreur 3
    // is a plain win, while gains 4 with nberreur 3 is refused.
    if (won == lost || s.enmarche || !s.recommencer ||
        testkit::child<QWidget>(w_.Form1, "Label3")->isHidden()) {
        return fault(QStringLiteral("ended neither as a win nor as a loss (gains %1 of %2, nberreur %3)")
                         .arg(s.gains)
                         .arg(s.mot.size())
                         .arg(s.nberreur));
    }
    // Exactly one cue was heard, so if it was not the winning one it was the losing one, and this
    // single comparison covers both outcomes.
    if (won != (endings_->wins > winsBefore)) {
        return fault(QStringLiteral("the ending's cue does not match its outcome"));
    }
    wins_ += won ? 1 : 0;
    losses_ += lost ? 1 : 0;
    ++games_;
    return {};
}

} // namespace gorlo::testkit
