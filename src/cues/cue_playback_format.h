// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every sound played in one format: signed 16-bit stereo at 44100 Hz, the format of the long cues.
// A sound in another format (FAUTE is 8-bit mono at 11025 Hz) is converted once, when its voice is
// made; the WAVE file itself keeps its own format.
//
// Sound servers fill a stream that has nothing to play with zero bytes, which is silence only in a
// signed format: in unsigned 8-bit it is the lowest sample there is, a full-scale buzz.

#include "cues/audio_cue_sound.h"

namespace gorlo {

QAudioFormat playbackFormat();

// One sample, -1 to 1, silence at exactly 0: 128 in unsigned 8-bit.
double sampleValue(const QAudioFormat& format, const char* sample);

// The sound in playbackFormat(): samples scaled to 16 bits, a mono sound on both channels, and another
// rate resampled with a windowed-sinc interpolator. A sound already in that format comes back as it is.
CueSound toPlaybackFormat(const CueSound& sound);

} // namespace gorlo
