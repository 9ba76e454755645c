// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds/cue_recipes.h"

#include <array>

namespace gorlo::sound {

namespace {

// A struck metal bar: slightly stretched overtones that die away faster than the fundamental.
constexpr Partial chimePartials[] = {
    {1.0, 1.0, 0.55}, {2.0, 0.35, 0.30}, {3.01, 0.16, 0.18}, {4.17, 0.08, 0.10}, {5.43, 0.04, 0.07},
};
constexpr Timbre chime{chimePartials, 0.002, 0.05};

// A low sawtooth behind a closed filter: a buzz without bite.
constexpr Partial buzzPartials[] = {
    {1, 1.0, 0},  {2, 0.5, 0},   {3, 0.33, 0}, {4, 0.25, 0}, {5, 0.2, 0},   {6, 0.17, 0},
    {7, 0.14, 0}, {8, 0.125, 0}, {9, 0.11, 0}, {10, 0.1, 0}, {11, 0.09, 0}, {12, 0.083, 0},
};
constexpr Timbre buzz{buzzPartials, 0.015, 0.1, 500, 500, 0.001};

// A brass voice that opens up as it is blown, with a late vibrato on held notes.
constexpr Partial brassPartials[] = {
    {1, 1.0, 0},  {2, 0.6, 0},  {3, 0.45, 0}, {4, 0.35, 0}, {5, 0.28, 0},
    {6, 0.22, 0}, {7, 0.17, 0}, {8, 0.13, 0}, {9, 0.1, 0},  {10, 0.08, 0},
};
constexpr Timbre trumpet{brassPartials, 0.025, 0.08, 500, 3000, 0.08, 5.5, 0.12, 0.3};
constexpr Timbre tuba{brassPartials, 0.04, 0.12, 200, 700, 0.1};
constexpr Timbre horn{brassPartials, 0.08, 0.6, 300, 1400, 0.4, 5.0, 0.1, 0.4};

// A muted trombone: dark, slow to speak, sagging at the end of each note.
constexpr Partial trombonePartials[] = {
    {1, 1.0, 0}, {2, 0.5, 0}, {3, 0.3, 0}, {4, 0.2, 0}, {5, 0.12, 0}, {6, 0.08, 0}, {7, 0.05, 0},
};
constexpr Timbre trombone{trombonePartials, 0.07, 0.25, 250, 1100, 0.35, 4.5, 0.28, 0.5};
constexpr Timbre drone{trombonePartials, 0.6, 1.2, 150, 400, 1.0};

// Two strikes a fifth apart, the second a touch to the right.
constexpr Note sonokNotes[] = {
    {0.000, 0.9, 84, 0.8, -0.2, &chime}, // C6
    {0.090, 1.0, 91, 0.7, 0.25, &chime}, // G6
};

// Two voices a few cents apart so that the buzz throbs, sinking a little as it goes.
constexpr Note fauteNotes[] = {
    {0.0, 0.58, 43, 0.6, 0, &buzz, 0, -1.0},   // G2
    {0.0, 0.58, 43, 0.5, 0, &buzz, 0.2, -1.0}, // G2, 20 cents sharp
};

// Ta-ta-ta taaa, ta-ta taaa, ta-ta taaa, then the full C major chord held to the end.
constexpr double beat = 0.15;
constexpr Note songagneNotes[] = {
    {0 * beat, 0.11, 67, 0.5, -0.1, &trumpet},  // G4
    {1 * beat, 0.11, 67, 0.5, -0.1, &trumpet},  // G4
    {2 * beat, 0.11, 67, 0.5, -0.1, &trumpet},  // G4
    {3 * beat, 0.5, 72, 0.6, -0.1, &trumpet},   // C5
    {3 * beat, 0.5, 48, 0.45, 0.2, &tuba},      // C3
    {7 * beat, 0.11, 67, 0.5, -0.1, &trumpet},  // G4
    {8 * beat, 0.11, 72, 0.5, -0.1, &trumpet},  // C5
    {9 * beat, 0.5, 76, 0.6, -0.1, &trumpet},   // E5
    {9 * beat, 0.5, 43, 0.45, 0.2, &tuba},      // G2
    {13 * beat, 0.11, 72, 0.5, -0.1, &trumpet}, // C5
    {14 * beat, 0.11, 76, 0.5, -0.1, &trumpet}, // E5
    {15 * beat, 0.6, 79, 0.6, -0.1, &trumpet},  // G5
    {15 * beat, 0.6, 48, 0.45, 0.2, &tuba},     // C3
    {19 * beat, 0.25, 76, 0.5, -0.1, &trumpet}, // E5
    {21 * beat, 2.6, 84, 0.55, -0.1, &trumpet}, // C6, over the chord
    {21 * beat, 2.6, 76, 0.3, 0.3, &horn},      // E5
    {21 * beat, 2.6, 79, 0.3, -0.3, &horn},     // G5
    {21 * beat, 2.6, 72, 0.3, 0.1, &horn},      // C5
    {21 * beat, 2.6, 48, 0.45, 0.2, &tuba},     // C3
};

// Four falling half-tones, the last one held, wavering and sinking.
constexpr Note perduNotes[] = {
    {0.00, 0.85, 62, 0.6, 0, &trombone, 0, -0.3}, // D4
    {1.05, 0.85, 61, 0.6, 0, &trombone, 0, -0.3}, // C#4
    {2.10, 0.85, 60, 0.6, 0, &trombone, 0, -0.3}, // C4
    {3.15, 2.3, 59, 0.65, 0, &trombone, 0, -2.0}, // B3, sinking to A3
    {0.00, 5.0, 43, 0.25, -0.3, &drone},          // G2
    {0.00, 5.0, 50, 0.15, 0.3, &drone},           // D3
};

constexpr WavLayout longLayout{2, 44100, 16, true};
constexpr WavLayout shortStereo{2, 44100, 16, false};
constexpr WavLayout smallMono{1, 11025, 8, false};

constexpr std::array recipes = {
    CueRecipe{"SONOK", longLayout, 52321, sonokNotes, 0.005, 0.08, Loudness::Reference},
    CueRecipe{"FAUTE", smallMono, 7696, fauteNotes, 0.005, 0.06, Loudness::Reference},
    CueRecipe{"SONGAGNE", longLayout, 278120, songagneNotes, 0.005, 0.4, Loudness::Matched},
    CueRecipe{"PERDU", shortStereo, 273420, perduNotes, 0.01, 0.5, Loudness::Matched},
};

} // namespace

std::span<const CueRecipe> cueRecipes() {
    return recipes;
}

} // namespace gorlo::sound
