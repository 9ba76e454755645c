// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/reliability/game_invariants.h"

#include "app/forms/tform1.h"
#include "core/words.h"
#include "player/notebook.h"
#include "support/app_kit/test_game.h"

#include <algorithm>

namespace gorlo::testkit {

using namespace gorlo;

namespace {

// The value of nberreur at which a game is lost, and so the top of its permitted range.
constexpr std::int32_t lossAt = 7;

QString word(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

QString letter(char16_t ch) {
    return QString(QChar(ch));
}

// Tells an ending by its cue, won or lost, whatever the game's state says.
bool endingIn(const PenScript& script) {
    return std::any_of(script.begin(), script.end(), [](const PenOp& op) {
        return op.kind == OpKind::StartCue && (op.cue == Cue::songagne || op.cue == Cue::perdu);
    });
}

} // namespace

bool inLevelList(const std::u16string& mot, Level level) {
    for (int slot = 1; slot <= slotCount(level); ++slot) {
        // Slots count from 1 and may be empty. Empty ones are skipped, so an empty word does not
        // pass by matching an unused slot.
        const std::string_view candidate = slotWord(level, slot);
        if (!candidate.empty() && std::equal(mot.begin(), mot.end(), candidate.begin(), candidate.end())) {
            return true;
        }
    }
    return false;
}

// Ties the checks to the dispatcher's two signals: onStarted takes a snapshot and onFinished
// compares with it. The window is held by reference and must stay alive while the checker is used.
GameInvariants::GameInvariants(TForm1& form, ExtraRule extra)
    : form_(form), label3_(testkit::child<QWidget>(form, "Label3")), extra_(std::move(extra)) {
    before_ = form_.game().state();
    connect(&form_.dispatcher(), &Dispatcher::handlerStarted, this, &GameInvariants::onStarted);
    connect(&form_.dispatcher(), &Dispatcher::handlerFinished, this, &GameInvariants::onFinished);
}

void GameInvariants::fail(const QString& rule) {
    // Keeps the first failure, since later ones are often just its consequences.
    if (broken_.isEmpty()) {
        broken_ = rule;
    }
}

void GameInvariants::onStarted() {
    // The state before the handler is the base for the changes that onFinished and
    // followLetterMemory look for.
    before_ = form_.game().state();
    if (form_.CAHIER()->isPlaying()) {
        fail(QStringLiteral("overlap: a handler started while another one's drawing was still playing"));
    }
}

void GameInvariants::onFinished(const PenScript& script) {
    ++handlers_;
    const Game& game = form_.game();
    const GameState& s = game.state();
    // Counts the step from closed to open, so a handler that leaves enmarche true adds nothing.
    opened_ += s.enmarche && !before_.enmarche ? 1 : 0;
    for (const PenOp& op : script) {
        wins_ += op.kind == OpKind::StartCue && op.cue == Cue::songagne ? 1 : 0;
        losses_ += op.kind == OpKind::StartCue && op.cue == Cue::perdu ? 1 : 0;
    }
    const auto length = std::int32_t(s.mot.size());
    if (s.nberreur < 0 || s.nberreur > lossAt) {
        fail(QStringLiteral("nberreur: %1 is outside 0..7").arg(s.nberreur));
    }
    if (s.gains < 0 || s.gains > length) {
        fail(QStringLiteral("gains: %1 is outside 0..%2 (mot %3)").arg(s.gains).arg(length).arg(word(s.mot)));
    }
    if (s.recommencer != game.label3Visible()) {
        fail(QStringLiteral("recommencer: %1 while the game has Label3 %2")
                 .arg(s.recommencer)
                 .arg(game.label3Visible() ? "shown" : "hidden"));
    }
    if (s.enmarche && (endingIn(script) || s.recommencer)) {
        fail(QStringLiteral("enmarche: still true after an ending ran"));
    }
    // The length is tested because with no word yet, gains 0 of 0 would pass for a win.
    if (s.enmarche && (s.nberreur >= lossAt || (length > 0 && s.gains == length))) {
        fail(QStringLiteral("enmarche: still true in a game already decided (nberreur %1, gains %2 of %3)")
                 .arg(s.nberreur)
                 .arg(s.gains)
                 .arg(length));
    }
    // The word is checked when it changes, against the level selected at that moment. In the
    // message, level 0 stands for no selection.
    if (s.mot != before_.mot) {
        const std::optional<Level> level = game.niveaux.selected();
        if (!level || !inLevelList(s.mot, *level)) {
            fail(QStringLiteral("word: %1 is not in the list of the selected level %2")
                     .arg(word(s.mot))
                     .arg(level ? int(*level) : 0));
        }
    }
    followLetterMemory(script);
    followPen(script);
    if (extra_) {
        if (const QString wrong = extra_(s); !wrong.isEmpty()) {
            fail(wrong);
        }
    }
}

// Keeps its own set of counted letters and compares it with the game's err slots in both
// directions, so a forgotten letter and an unexplained one both show.
void GameInvariants::followLetterMemory(const PenScript& script) {
    const GameState& s = form_.game().state();
    // Only the new-game routine whitens the notebook, and it empties the memory with it.
    const bool wiped = std::any_of(script.begin(), script.end(), [](const PenOp& op) {
        return op.kind == OpKind::Color && op.color == white;
    });
    if (wiped) {
        tried_.clear();
    }
    // A rise in either counter means ltrtemp was accepted. A letter found twice in the word may
    // lift gains from 2 to 4, yet it is noted once.
    const bool counted = s.gains > before_.gains || s.nberreur > before_.nberreur;
    // A script that wipes starts a new game, so a difference from the old counters there does not
    // stand for a letter.
    if (counted && !wiped) {
        if (tried_.count(s.ltrtemp) != 0) {
            fail(QStringLiteral("memory: %1 counted a second time in one game").arg(letter(s.ltrtemp)));
        }
        tried_.insert(s.ltrtemp);
    }
    for (const char16_t l : tried_) {
        if (std::find(s.err.begin(), s.err.end(), l) == s.err.end()) {
            fail(QStringLiteral("memory: tried letter %1 is missing from err1..err17").arg(letter(l)));
        }
    }
    for (const char16_t slot : s.err) {
        if (slot != emptySlot && tried_.count(slot) == 0) {
            fail(QStringLiteral("memory: err1..err17 hold %1, never counted in this game").arg(letter(slot)));
        }
    }
}

// pen_ carries over from one script to the next, so a script that sets no colour is judged by the
// last colour set before it.
void GameInvariants::followPen(const PenScript& script) {
    // Every stroke of a game is black; a white stroke is the wipe that comes before a game.
    bool blackSinceWipe = true;
    for (const PenOp& op : script) {
        if (op.kind == OpKind::Color) {
            pen_ = op.color;
        } else if (op.kind == OpKind::Line) {
            if (pen_ == white) {
                // A white stroke forgives what came before it: red, white, black passes, while
                // white, red, black fails because a later black stroke does not clear the flag.
                blackSinceWipe = true;
            } else if (!(pen_ == black)) {
                blackSinceWipe = false;
            }
        }
    }
    // Applies when the handler leaves a game open. The pen itself must also end black, as the next
    // script may draw without setting a colour.
    if (form_.game().state().enmarche && (!blackSinceWipe || !(pen_ == black))) {
        fail(QStringLiteral("pen: a game is open with strokes in (%1, %2, %3) instead of black")
                 .arg(pen_.r)
                 .arg(pen_.g)
                 .arg(pen_.b));
    }
}

void GameInvariants::checkWidgets() {
    // The label is compared with the state at rest only, not while a handler or its drawing is
    // still under way.
    if (form_.dispatcher().busy() || form_.CAHIER()->isPlaying()) {
        return;
    }
    // isHidden() reflects the label's own setting, so the label counts as shown even when its
    // window is not on screen.
    const bool shown = !label3_->isHidden();
    if (shown != form_.game().state().recommencer) {
        fail(QStringLiteral("Label3: %1 on screen while recommencer is %2")
                 .arg(shown ? "shown" : "hidden")
                 .arg(form_.game().state().recommencer));
    }
}

} // namespace gorlo::testkit
