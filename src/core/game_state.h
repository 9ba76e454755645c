// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the game remembers between two events.

#include <array>
#include <cstdint>
#include <string>

namespace gorlo {

struct GameState {
    std::u16string mot;             // the hidden word, 3 to 10 capitals
    std::int32_t nberreur = 0;      // wrong letters so far
    std::int32_t gains = 0;         // positions of mot found so far
    std::int32_t nbrlettre = 0;     // length of mot, taken at each letter typed
    bool enmarche = false;          // typed letters are checked
    bool lancer = false;            // the timer has started the first game
    bool recommencer = false;       // the game has ended and F2 may start a new one
    bool valider = false;           // the key being handled is a Latin letter
    char16_t ltrtemp = 0;           // the letter being checked, upper-cased
    std::int32_t bois = 0;          // gallows stage, 1 = still to draw, 7 = complete
    std::array<char16_t, 17> err{}; // letter memory: err[0] is err1 ... err[16] is err17
    std::int32_t tete = 0;          // set once, read by nobody
    std::u16string nom;             // never written

    char16_t& errSlot(int n) { return err.at(n - 1); } // err1 .. err17
    char16_t errSlot(int n) const { return err.at(n - 1); }
};

// How the letter memory is laid out. By error count before a letter: the slot where that letter is
// remembered, right or wrong; the seventh is err17, not err7, which a position holds.
inline constexpr std::array<int, 7> levelSlot{1, 2, 3, 4, 5, 6, 17};
// err7 holds the word's first letter once found, err8 the second, and so on.
inline constexpr int firstPositionSlot = 7;
// "0" is never a letter, so a fresh memory rejects nothing.
inline constexpr char16_t emptySlot = u'0';

// The state the game starts from, the one its main window is created with.
GameState initialState();
// The state steps of a new game, done after the wipe and before jeu.
void newGameReset(GameState& s);

} // namespace gorlo
