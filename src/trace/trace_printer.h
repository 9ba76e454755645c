// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of a trace: one per pen operation, and the state line.

#include "core/game_state.h"
#include "core/pen.h"

#include <ostream>
#include <string>

namespace gorlo::trace {

std::string formatState(const GameState& s);
void printScript(std::ostream& out, const PenScript& script);

// A character as the state line shows it: UTF-8, with code 0 written U+0000.
std::string formatCharacter(char16_t ch);

} // namespace gorlo::trace
