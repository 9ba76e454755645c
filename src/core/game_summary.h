// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game in a few French words, for a player who cannot see the notebook: the word as found so
// far, the wrong letters and the errors, or how the game ended. Read from the state alone.

#include "core/game_state.h"

#include <string>

namespace gorlo {

// UTF-8, one short paragraph, e.g.
// "Mot de 5 lettres : tiret O tiret tiret E. Lettres fausses : A, S. 2 erreurs sur 7."
std::string gameSummary(const GameState& s);

// What to say once a handler's drawing has played, `before` and `after` being the states before and after
// that handler: the letter just checked, right or wrong, then the whole state, e.g.
// "Mauvaise lettre : S. Mot de 5 lettres : tiret O tiret tiret E. Lettres fausses : A, S. 2 erreurs sur 7."
// A game's start and an ending say the whole state too, as gameSummary() does.
std::string gameAnnouncement(const GameState& before, const GameState& after);

} // namespace gorlo
