// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gorlo::sound {

namespace {

// Renders notes as sums of sine partials. For each frame of a note, Mix::add derives one pitch
// from key, detune, vibrato and slide, sums the partials with their own decay and filter gain,
// then applies the envelope and panning. Notes are added to what the buffer already holds, so they
// may overlap, and nothing here limits the total.
constexpr double twoPi = 2 * std::numbers::pi;

double keyToHz(double key) {
    return 440.0 * std::exp2((key - 69) / 12);
}

// Raised cosine from 0 to 1 over [0, 1], so that no envelope edge clicks.
double smoothStep(double x) {
    const double t = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
}

// The release begins at length, so a note sounds for length plus release. If it is shorter than
// its attack, the fall starts from a partly risen level.
double envelope(const Timbre& timbre, double length, double t) {
    const double rise = smoothStep(t / timbre.attack);
    const double fall = 1 - smoothStep((t - length) / timbre.release);
    return rise * fall;
}

double lowPass(const Timbre& timbre, double t, double hz) {
    if (timbre.openHz <= 0)
        return 1;
    const double corner =
        timbre.closedHz + (timbre.openHz - timbre.closedHz) * smoothStep(t / timbre.opening);
    const double r = hz / corner;
    // A partial at the corner is halved; one at twice the corner keeps a fifth.
    return 1 / (1 + r * r);
}

} // namespace

Mix::Mix(std::size_t frames, unsigned channels, double sampleRate)
    : samples_(frames * channels, 0.0), frames_(frames), channels_(channels), rate_(sampleRate) {}

void Mix::add(const Note& note) {
    const Timbre& timbre = *note.timbre;
    // The start must not be negative, as it becomes an unsigned index. A note starting past the
    // end leaves the loop below with nothing to do.
    const auto first = static_cast<std::size_t>(std::lround(note.at * rate_));
    const double span = note.length + timbre.release;
    const std::size_t last = std::min(frames_, first + static_cast<std::size_t>(std::ceil(span * rate_)));
    // Equal-power panning keeps a note equally loud wherever it stands.
    const double angle = (note.pan + 1) * std::numbers::pi / 4;
    const double sides[2] = {std::cos(angle), std::sin(angle)};
    const double nyquist = rate_ / 2;

    // Phase is accumulated per partial because the pitch moves: computing it from t times the
    // current frequency would make the wave jump.
    std::vector<double> phases(timbre.partials.size(), 0.0);
    for (std::size_t frame = first; frame < last; ++frame) {
        const double t = static_cast<double>(frame - first) / rate_;
        const double vibrato = timbre.vibratoSemitones * smoothStep((t - timbre.vibratoDelay) / 0.3) *
                               std::sin(twoPi * timbre.vibratoHz * t);
        // The slide is linear in semitones, reaches its full depth at length and stays there
        // through the release.
        const double slide = note.fall * std::min(t / note.length, 1.0);
        const double pitch = keyToHz(note.key + note.detune + vibrato + slide);
        double value = 0;
        for (std::size_t i = 0; i < timbre.partials.size(); ++i) {
            const Partial& p = timbre.partials[i];
            const double hz = pitch * p.ratio;
            // Partials near or above Nyquist would fold back as harsh noise.
            if (hz >= 0.9 * nyquist)
                continue;
            const double decay = p.decay > 0 ? std::exp(-t / p.decay) : 1.0;
            value += p.level * decay * lowPass(timbre, t, hz) * std::sin(phases[i]);
            phases[i] = std::fmod(phases[i] + twoPi * hz / rate_, twoPi);
        }
        value *= note.gain * envelope(timbre, note.length, t);
        if (channels_ == 1) {
            samples_[frame] += value;
        } else {
            // Even channels take the left gain and odd ones the right.
            for (unsigned c = 0; c < channels_; ++c)
                samples_[frame * channels_ + c] += value * sides[c % 2];
        }
    }
}

} // namespace gorlo::sound
