// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word of a game: its draw from the level's list, and its row of dashes.
#include "core/game.h"

#include "core/layout.h"

namespace gorlo {

namespace {

std::u16string toWord(std::string_view capitals) {
    return {capitals.begin(), capitals.end()};
}

constexpr std::int32_t dashWidth = 3;
constexpr std::size_t maxLetters = 10;
// The first three dashes are drawn whatever the word, since no word is shorter.
constexpr std::size_t dashesAlwaysDrawn = 3;

} // namespace

void Game::choixmots() {
    // An empty slot sends the draw back to the start, level included, until a word comes out.
    for (;;) {
        const std::optional<Level> level = niveaux.selected();
        if (!level) {
            return;
        }
        if (std::optional<std::u16string> forced = draw_.takeForced()) {
            s_.mot = std::move(*forced);
            return;
        }
        const int slot = static_cast<int>(draw_.Random(static_cast<std::uint32_t>(slotCount(*level)))) + 1;
        const std::string_view word = slotWord(*level, slot);
        if (!word.empty()) {
            s_.mot = toWord(word);
            return;
        }
    }
}

void Game::tirets(Pen& pen) {
    choixmots();
    const std::size_t letters = s_.mot.size();
    const std::int32_t posty = 490;
    std::int32_t etat = 300;
    for (std::size_t dash = 1; dash <= maxLetters; ++dash) {
        if (dash > dashesAlwaysDrawn && dash > letters) {
            break;
        }
        if (dash > 1) {
            pen.delai(pacing::a + 30);
        }
        pen.positionner(etat, posty);
        pen.deplacement(etat, posty, dashWidth);
        pen.delai(pacing::a);
        etat += 35;
        pen.deplacement(etat, posty, dashWidth);
        pen.delai(pacing::a);
        etat += 25;
        pen.deplacement(etat, posty, dashWidth);
        etat += 20;
    }
}

} // namespace gorlo
