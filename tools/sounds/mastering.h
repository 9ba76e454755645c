// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last touches on a rendered cue: fades so that it starts and ends on silence, and its level.

#include <span>

namespace gorlo::sound {

inline constexpr double targetPeak = 0.7079; // -3 dBFS

struct Levels {
    double peak = 0;
    // The loudest 400 ms stretch, as a root mean square over all channels: what the ear judges.
    double loudness = 0;
};

void applyFades(std::span<double> samples, unsigned channels, double sampleRate, double fadeIn,
                double fadeOut);
Levels measure(std::span<const double> samples, unsigned channels, double sampleRate);
void scale(std::span<double> samples, double factor);

} // namespace gorlo::sound
