// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The input storm: random events of every kind a player's hands or the machine send the main window,
// drawn from a seed, so that a storm that breaks the game can be replayed and cut down.

#include <QString>

#include <cstdint>
#include <vector>

namespace gorlo::testkit {

enum class StormAct : std::uint8_t {
    Key,            // a key press: `key` (a Qt key), `text`, `modifiers`
    WordLetter,     // the letter at position `param` of the hidden word; in upper case with Shift
    Tick,           // Timer1 ticks
    ClickLabel3,    // a mouse click where "Nouveau jeu" stands
    MenuNouveauJeu, // Option > Nouveau jeu
    MenuNiveau,     // Option > Niveau
    DialogLevel,    // in the start dialog, level button `param` (1 to 4)
    DialogJouer,    // in the start dialog, "Jouer"
    DialogClose,    // the start dialog's close box
    Advance,        // time moves on past `param` pauses of the drawing under way
    Drain,          // time moves on until every waiting handler has run and drawn
};

struct StormEvent {
    StormAct act = StormAct::Tick;
    int key = 0;
    QString text;
    int modifiers = 0; // Qt::KeyboardModifiers
    int param = 0;
    bool burst = false; // the next event comes before the event loop gets a turn
};

// `count` events drawn from `seed`; the same seed always gives the same storm.
std::vector<StormEvent> makeStorm(std::uint64_t seed, std::size_t count);

// One line a person can read back: "key 'é'", "tick", "advance 12", ...
QString describe(const StormEvent& event);

} // namespace gorlo::testkit
