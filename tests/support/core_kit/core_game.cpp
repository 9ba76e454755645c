// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/core_kit/core_game.h"

namespace gorlo::testkit {

// Queues the words before the first tick, so that any draw made by that tick already gets them;
// without `opening`, the tick draws into a local pen.
gorlo::Game startedGame(std::initializer_list<std::u16string_view> words, gorlo::Pen* opening) {
    gorlo::Game game{gorlo::WordDraw(1)};
    game.niveaux.select(gorlo::Level::facile);
    for (std::u16string_view word : words) {
        game.draw().force(std::u16string(word));
    }
    gorlo::Pen dropped;
    game.Timer1Timer(opening ? *opening : dropped);
    return game;
}

} // namespace gorlo::testkit
