// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game.h"

#include "core/gallows.h"
#include "core/layout.h"

#include <utility>

namespace gorlo {

namespace {

// One white stroke this wide, with its round ends, covers the whole notebook.
constexpr std::int32_t wipeWidth = 1000;

} // namespace

Game::Game(WordDraw draw) : s_(initialState()), draw_(std::move(draw)) {}

void Game::Timer1Timer(Pen& pen) {
    if (s_.lancer) {
        return;
    }
    jeu(pen);
    s_.lancer = true;
}

void Game::jeu(Pen& pen) {
    s_.nberreur = 0;
    boisdugorlo(pen, s_.bois);
    tirets(pen);
    s_.enmarche = true;
}

void Game::Label3Click(Pen& pen) {
    showLabel3(pen, false);
    s_.recommencer = false;
    Button1Click(pen);
}

void Game::clickLabel3UnlessHidden(Pen& pen) {
    if (!label3Visible_) {
        return;
    }
    Label3Click(pen);
}

void Game::FormKeyDown(Pen& pen, std::uint16_t Key) {
    if (Key == vkF2 && s_.recommencer) {
        Label3Click(pen);
    }
}

void Game::Button1Click(Pen& pen) {
    pen.setColor(white);
    pen.positionner(0, 0);
    pen.deplacement(0, 0, wipeWidth);
    pen.deplacement(pos10, 500, wipeWidth);
    pen.setColor(black);
    newGameReset(s_);
    pen.repaintLabels();
    s_.enmarche = false;
    jeu(pen);
    // A game started before the timer's first tick is the first game: that tick must not start
    // another one over it.
    s_.lancer = true;
}

void Game::showLabel3(Pen& pen, bool shown) {
    label3Visible_ = shown;
    pen.showLabel3(shown);
}

} // namespace gorlo
