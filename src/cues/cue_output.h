#pragma once
// Where the notebook sends the sound cues of a pen script. The game never waits for a sound.

#include "pen.h"

class CueOutput {
  public:
    virtual ~CueOutput() = default;
    // Starts a cue and returns at once; a new cue cuts off the one still playing.
    virtual void start(gorlo::Cue cue) = 0;
};
