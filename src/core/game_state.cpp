// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game_state.h"

namespace gorlo {

constexpr char16_t noLetterYet = u'1';

GameState initialState() {
    GameState s;
    s.nberreur = 0;
    s.gains = 0;
    s.enmarche = false;
    s.recommencer = false;
    s.ltrtemp = noLetterYet;
    s.err.fill(emptySlot);
    s.bois = 1;
    s.tete = 1;
    return s;
}

// Leaves the flags alone: Label3Click clears recommencer, Button1Click sets enmarche and lancer.
void newGameReset(GameState& s) {
    s.nberreur = 0;
    s.gains = 0;
    s.ltrtemp = noLetterYet;
    s.err.fill(emptySlot);
    // boisdugorlo leaves this at 7 and draws only at 1; without the reset the wiped gallows would
    // stay missing.
    s.bois = 1;
}

} // namespace gorlo
