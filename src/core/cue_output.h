// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the notebook sends the sound cues of a pen script. The game never waits for a sound.

#include "core/pen.h"

namespace gorlo {

class CueOutput {
  public:
    virtual ~CueOutput() = default;
    // Starts a cue and returns at once; a new cue cuts off the one still playing.
    virtual void start(gorlo::Cue cue) = 0;
    // A game is about to be played: an output that readies its sounds before it can play them does it
    // now, well before the first cue, rather than while the start dialog waits for the player.
    virtual void prepare() {}
};

} // namespace gorlo
