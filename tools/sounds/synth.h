// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small additive synthesiser: notes of a few timbres, each a table of partials, mixed into a
// stereo or mono buffer.

#include <cstddef>
#include <span>
#include <vector>

namespace gorlo::sound {

struct Partial {
    double ratio; // to the note's pitch
    double level;
    double decay; // seconds for the partial to fall to 1/e; 0 holds it for the whole note
};

struct Timbre {
    std::span<const Partial> partials;
    double attack;  // seconds
    double release; // seconds after the note's length
    // A low-pass corner that opens from `closedHz` to `openHz` during `opening` seconds after the
    // onset, so that a note starts soft and brightens like a blown horn; 0 leaves every partial as is.
    double closedHz = 0;
    double openHz = 0;
    double opening = 0;
    double vibratoHz = 0;
    double vibratoSemitones = 0;
    double vibratoDelay = 0; // seconds before the vibrato sets in
};

struct Note {
    double at;     // seconds
    double length; // seconds, before the release
    int key;       // MIDI key number, 69 is A 440 Hz
    double gain;
    double pan; // -1 left to +1 right
    const Timbre* timbre;
    double detune = 0; // semitones, for a second voice beating against the first
    double fall = 0;   // semitones the pitch slides by over the note (negative falls)
};

class Mix {
  public:
    Mix(std::size_t frames, unsigned channels, double sampleRate);
    void add(const Note& note);
    // Interleaved frames, one sample per channel.
    const std::vector<double>& samples() const { return samples_; }
    std::vector<double>& samples() { return samples_; }
    unsigned channels() const { return channels_; }
    double sampleRate() const { return rate_; }

  private:
    std::vector<double> samples_;
    std::size_t frames_;
    unsigned channels_;
    double rate_;
};

} // namespace gorlo::sound
