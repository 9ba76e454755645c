// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two endings: a banner letter by letter, then the offer of a new game.
#include "core/game.h"

#include "core/alphabet.h"
#include "core/layout.h"

#include <algorithm>
#include <array>

namespace gorlo {

namespace {

constexpr std::int32_t bannerWidth = 5;
constexpr std::int32_t revealWidth = 4;

struct BannerLetter {
    char16_t letter;
    std::int32_t x;
    std::int32_t y;
    std::int32_t pauseAfter; // 0: the next letter follows at once
};

const std::array<BannerLetter, 5> bravo{{
    {u'B', 400, 270, 0},
    {u'R', 480, 270, 0},
    {u'A', 560, 270, 0},
    {u'V', 640, 270, 0},
    {u'O', 720, 270, 0},
}};
// The mark stands 100 after the O, not 80: it is narrower than a letter.
constexpr std::int32_t bravoMarkX = 820;
constexpr std::int32_t bravoMarkY = 270;

// Two lines: "VOUS AVEZ" with a wider gap between the words, then "PERDU" under it; the longer
// pause at the end lets the banner sink in before the word is revealed.
const std::array<BannerLetter, 13> vousAvezPerdu{{
    {u'V', 400, 230, 10},
    {u'O', 480, 230, 10},
    {u'U', 560, 230, 10},
    {u'S', 640, 230, 10},
    {u'A', 760, 230, 10},
    {u'V', 840, 230, 10},
    {u'E', 920, 230, 10},
    {u'Z', 1000, 230, 10},
    {u'P', 500, 340, 10},
    {u'E', 580, 340, 10},
    {u'R', 660, 340, 10},
    {u'D', 740, 340, 10},
    {u'U', 820, 340, 100},
}};

template <std::size_t N> void drawBanner(Pen& pen, const std::array<BannerLetter, N>& banner) {
    for (const BannerLetter& l : banner) {
        ecrirelettre(pen, l.letter, l.x, l.y, bannerWidth);
        if (l.pauseAfter > 0) {
            pen.delai(l.pauseAfter);
        }
    }
}

} // namespace

void Game::gagner(Pen& pen) {
    pen.startCue(Cue::songagne);
    pen.setColor(red);
    drawBanner(pen, bravo);
    exclamation(pen, bravoMarkX, bravoMarkY, bannerWidth);
    s_.recommencer = true;
    showLabel3(pen, true);
}

void Game::gameover(Pen& pen) {
    pen.startCue(Cue::perdu);
    pen.setColor(blue);
    drawBanner(pen, vousAvezPerdu);
    pen.setColor(aqua);
    // Letters already found are written over in the same place, so the whole word shows in aqua.
    const std::size_t letters = std::min(s_.mot.size(), pos.size());
    for (std::size_t k = 0; k < letters; ++k) {
        ecrirelettre(pen, s_.mot[k], pos[k], posbas, revealWidth);
    }
    s_.recommencer = true;
    showLabel3(pen, true);
}

} // namespace gorlo
