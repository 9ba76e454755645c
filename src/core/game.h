// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game: its state and every handler of the main window, each drawing through a pen.
// A handler runs to its end at once; its drawing is left in the pen's script to be played.

#include "core/game_state.h"
#include "core/pen.h"
#include "core/words.h"

namespace gorlo {

inline constexpr std::uint16_t vkF2 = 113;

class Game {
  public:
    // Ready to play as its main window is created: the initial state, nothing drawn.
    explicit Game(WordDraw draw = WordDraw());

    const GameState& state() const { return s_; }
    GameState& state() { return s_; }
    // Mirrors the start dialog's level buttons, read at every word draw.
    LevelButtons niveaux;
    WordDraw& draw() { return draw_; }
    // Whether the "Nouveau jeu" label is on screen, as the game last showed or hid it.
    bool label3Visible() const { return label3Visible_; }

    // Handlers of the main window.
    void Timer1Timer(Pen& pen);
    void Label3Click(Pen& pen);
    void FormKeyDown(Pen& pen, std::uint16_t Key);
    void CaracEntrer(Pen& pen, char16_t caractere);
    void Button1Click(Pen& pen);
    void Nouveaujeu1Click(Pen& pen) { Label3Click(pen); }
    // A mouse click on the label: Label3Click while it is shown, nothing while it is hidden.
    void clickLabel3UnlessHidden(Pen& pen);

    // Game routines.
    void jeu(Pen& pen);
    void choixmots();
    void tirets(Pen& pen);
    void verification(Pen& pen, std::int32_t positionner);
    void gagner(Pen& pen);
    void gameover(Pen& pen);

  private:
    void showLabel3(Pen& pen, bool shown);

    GameState s_;
    WordDraw draw_;
    bool label3Visible_ = false;
};

} // namespace gorlo
