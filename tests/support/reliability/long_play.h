// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One complete game after another, as a player plays them: a level picked in the start dialog, the
// game started by the timer, F2, the "Nouveau jeu" label or the menu, random letters in both cases,
// some typed twice, until the game is won or lost. In virtual time: every drawing plays at once.

#include "core/words.h"
#include "support/app_kit/test_game.h"

#include <QString>

#include <cstdint>
#include <random>

namespace gorlo::testkit {

class EndingRecorder;

class LongPlay {
  public:
    explicit LongPlay(std::uint64_t seed);
    ~LongPlay();

    // Plays one whole game; says what went wrong, or returns an empty text.
    QString playOneGame();

    std::size_t gamesPlayed() const { return games_; }
    std::size_t wins() const { return wins_; }
    std::size_t losses() const { return losses_; }
    // Handlers run so far, every key, tick, click and menu command counted.
    std::size_t handlers() const { return handlers_; }

  private:
    int below(int n) { return int(engine_() % std::uint64_t(n)); }
    void pickLevel(gorlo::Level level);
    void startGame();
    void type(char16_t letter);
    bool settle();

    testkit::TestGame game_;
    GameWindows& w_ = game_.w;
    std::unique_ptr<EndingRecorder> endings_;
    std::mt19937_64 engine_;
    std::size_t games_ = 0;
    std::size_t wins_ = 0;
    std::size_t losses_ = 0;
    std::size_t handlers_ = 0;
};

} // namespace gorlo::testkit
