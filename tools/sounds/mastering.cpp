// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds/mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gorlo::sound {

namespace {

// Shapes the edges of a cue and sets its level, in place on interleaved samples. measure reports a
// peak and a loudness, from which a caller can work out the factor for scale. Fades change both
// readings, so applyFades belongs before measuring. The channel count must not be zero, since it
// divides the sample count.
constexpr double loudnessWindow = 0.4; // seconds

double rise(double x) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0));
}

} // namespace

void applyFades(std::span<double> samples, unsigned channels, double sampleRate, double fadeIn,
                double fadeOut) {
    const std::size_t frames = samples.size() / channels;
    const double inFrames = fadeIn * sampleRate;
    const double outFrames = fadeOut * sampleRate;
    for (std::size_t f = 0; f < frames; ++f) {
        const double fromStart = static_cast<double>(f);
        const double toEnd = static_cast<double>(frames - 1 - f);
        // The two gains multiply, so fades that overlap in a short cue still combine smoothly.
        // Both fade times must be above zero, or an edge frame would compute 0 / 0.
        const double gain = rise(fromStart / inFrames) * rise(toEnd / outFrames);
        for (unsigned c = 0; c < channels; ++c)
            samples[f * channels + c] *= gain;
    }
}

Levels measure(std::span<const double> samples, unsigned channels, double sampleRate) {
    Levels levels;
    for (double s : samples)
        levels.peak = std::max(levels.peak, std::abs(s));
    const std::size_t frames = samples.size() / channels;
    // A cue shorter than the window is measured whole; at 11025 Hz the full window is 4410 frames.
    const std::size_t window = std::min(frames, static_cast<std::size_t>(loudnessWindow * sampleRate));
    if (window == 0)
        return levels;
    // A running sum of squares over a sliding window.
    double sum = 0;
    auto energy = [&](std::size_t frame) {
        double e = 0;
        for (unsigned c = 0; c < channels; ++c)
            e += samples[frame * channels + c] * samples[frame * channels + c];
        return e / channels;
    };
    double loudest = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        sum += energy(f);
        if (f >= window)
            sum -= energy(f - window);
        // Sums over a window not yet full are not compared.
        if (f + 1 >= window)
            loudest = std::max(loudest, sum);
    }
    levels.loudness = std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window));
    return levels;
}

void scale(std::span<double> samples, double factor) {
    for (double& s : samples)
        s *= factor;
}

} // namespace gorlo::sound
