// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing routines a trace script may call directly, by the names the game gives them.

#include "core/game.h"
#include "core/pen.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace gorlo::trace {

struct CallArguments {
    char16_t character = 0;            // ecrirelettre's letter
    std::vector<std::int32_t> numbers; // every whole-number argument, in order
};

struct Routine {
    std::string_view name;
    bool takesCharacter;     // a character comes first, before the numbers
    std::size_t numberCount; // whole-number arguments after it
    std::function<void(Game& game, Pen& pen, const CallArguments& args)> run;
};

// The routine of that exact name, or none.
const Routine* findRoutine(std::string_view name);

} // namespace gorlo::trace
