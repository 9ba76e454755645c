// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The floor's audio output: the default one, opened at start-up in 16-bit stereo at 44100 Hz and
// kept open, fed with silence, until the object goes.

#include <memory>

namespace gorlo::floor {

class OpenAudio {
  public:
    virtual ~OpenAudio() = default;
};

// Nothing opens where the system has no audio output; the program goes on without sound.
std::unique_ptr<OpenAudio> openDefaultAudio();

} // namespace gorlo::floor
