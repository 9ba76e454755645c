// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each of the game's four sounds is made of: its file layout, its length, its notes.

#include "sounds/synth.h"
#include "sounds/wav_writer.h"

#include <span>
#include <string_view>

namespace gorlo::sound {

enum class Loudness {
    // Peaks at the target level; the short cues of every letter set the loudness of the game.
    Reference,
    // Long cues that sustain: scaled down, if need be, until they sound no louder than the references.
    Matched,
};

struct CueRecipe {
    std::string_view resource; // file name without extension, as embedded
    WavLayout layout;
    std::size_t frames;
    std::span<const Note> notes;
    double fadeIn;  // seconds
    double fadeOut; // seconds, ending on silence at the last frame
    Loudness loudness;
};

std::span<const CueRecipe> cueRecipes();

} // namespace gorlo::sound
