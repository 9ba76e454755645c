// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game core alone, started as the main window starts it: "Facile" checked, the words of our choice
// for the draws, then the timer's first tick.

#include "core/game.h"

#include <initializer_list>
#include <string_view>

namespace gorlo::testkit {

// The draws give `words` in order, then words of seed 1. The opening's drawing is left in `opening`
// when one is given, and dropped otherwise.
gorlo::Game startedGame(std::initializer_list<std::u16string_view> words, gorlo::Pen* opening = nullptr);

} // namespace gorlo::testkit
