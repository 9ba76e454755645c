// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A typed letter: dropped, or checked against the hidden word.
#include "core/game.h"

#include "core/alphabet.h"
#include "core/gallows.h"
#include "core/layout.h"

#include <algorithm>
#include <array>

namespace gorlo {

namespace {

constexpr std::int32_t letterWidth = 4;
constexpr std::int32_t errorRowY = 110;
constexpr std::int32_t errorRowShift = 150; // the error row sits 150 to the right of the word's cells
constexpr std::int32_t maxErrorsBeforeLoss = 6;

// A wrong letter adds the figure part of its error count, remembered in that count's slot.
static_assert(levelSlot.size() == figureParts.size());

} // namespace

void Game::CaracEntrer(Pen& pen, char16_t caractere) {
    if (!s_.enmarche) {
        return;
    }
    s_.valider = false;
    const AlphabetLetter* letter = findLetter(caractere);
    s_.valider = letter != nullptr;
    if (!s_.valider) {
        return;
    }
    s_.ltrtemp = letter->capital;
    s_.nbrlettre = static_cast<std::int32_t>(s_.mot.size());
    if (std::find(s_.err.begin(), s_.err.end(), s_.ltrtemp) != s_.err.end()) {
        return;
    }
    const std::int32_t errorsBefore = s_.nberreur;
    if (errorsBefore < 0 || errorsBefore > maxErrorsBeforeLoss) {
        return; // a running game has at most six errors; anything else is not a game to play on
    }
    const auto level = static_cast<std::size_t>(errorsBefore);
    verification(pen, pos[level] + errorRowShift);
    s_.errSlot(levelSlot[level]) = s_.ltrtemp;
    if (s_.nberreur == errorsBefore + 1) {
        figureParts[level].draw(pen);
    }
    if (s_.nberreur > maxErrorsBeforeLoss) {
        s_.enmarche = false;
        gameover(pen);
    }
    if (s_.nbrlettre == s_.gains) {
        s_.enmarche = false;
        gagner(pen);
    }
}

void Game::verification(Pen& pen, std::int32_t positionner) {
    const std::int32_t length = s_.nbrlettre;
    if (length < 3 || length > 10 || static_cast<std::size_t>(length) > s_.mot.size()) {
        return;
    }
    const auto wordEnd = s_.mot.begin() + length;
    if (std::find(s_.mot.begin(), wordEnd, s_.ltrtemp) == wordEnd) {
        pen.startCue(Cue::faute);
        ecrirelettre(pen, s_.ltrtemp, positionner, errorRowY, letterWidth);
        ++s_.nberreur;
        return;
    }
    for (std::int32_t k = 0; k < length; ++k) {
        if (s_.mot[static_cast<std::size_t>(k)] != s_.ltrtemp) {
            continue;
        }
        pen.startCue(Cue::sonok);
        ecrirelettre(pen, s_.ltrtemp, pos[static_cast<std::size_t>(k)], posbas, letterWidth);
        s_.errSlot(firstPositionSlot + k) = s_.ltrtemp;
        ++s_.gains;
    }
}

} // namespace gorlo
