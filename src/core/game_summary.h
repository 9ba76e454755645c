// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game in a few French words, for a player who cannot see the notebook: the word as found so
// far, the wrong letters and the errors, or how the game ended. Read from the state alone.

#include "game_state.h"

#include <string>

namespace gorlo {

// UTF-8, one short paragraph, e.g. "Mot de 5 lettres : _ O _ _ E. Lettres fausses : A, S. 2 erreurs sur 7."
std::string gameSummary(const GameState& s);

} // namespace gorlo
