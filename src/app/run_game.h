// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starts the game: the windows, the sound, the start dialog, the event loop.

#include <functional>

namespace gorlo {

struct GameWindows;

// `prepare` runs once the windows exist and before the start dialog opens (tests fix the word there).
int runGame(int argc, char** argv, const std::function<void(GameWindows&)>& prepare = {});

} // namespace gorlo
