// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's vocabulary: three lists of 50 slots, slot 22 of each left empty.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace gorlo {

enum class Level { facile = 1, moyen = 2, difficile = 3, aleatoire = 4 };

using WordList = std::array<std::string_view, 50>; // an empty view is an empty slot
extern const WordList easyWords;
extern const WordList mediumWords;
extern const WordList hardWords;

// Slot s (1-based) of a level's list; "Aléatoire" joins the three lists into 150 slots.
int slotCount(Level level);
std::string_view slotWord(Level level, int s);

// The level buttons of the start dialog, as checked right now.
struct LevelButtons {
    bool niveau1 = false; // "Facile"
    bool niveau2 = false; // "Moyen"
    bool niveau3 = false; // "Difficile"
    bool Niveau4 = false; // "Aléatoire"

    // The first checked button, looked at in dialog order; none when nothing is checked.
    std::optional<Level> selected() const;
    void select(Level level);
};

// The word draw's randomness. Seeded once from the system's entropy source unless a seed is given;
// tests and the trace tool may also queue words that the next draws yield as they are.
class WordDraw {
  public:
    WordDraw(); // seeded from std::random_device
    explicit WordDraw(std::uint64_t seed);
    void seed(std::uint64_t value);
    // A whole number from 0 to n - 1, every value equally likely.
    std::uint32_t Random(std::uint32_t n);
    void force(std::u16string word);
    std::optional<std::u16string> takeForced();

  private:
    std::mt19937_64 engine_;
    std::u16string forced_; // queued words, separated by a zero
};

} // namespace gorlo
