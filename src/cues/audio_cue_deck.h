// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the game's sounds: one at a time, the newest cue cutting off the one that plays.
// Nothing else stops a sound, not even its own end: a voice that ran dry is left alone.

#include "core/pen.h"
#include "cues/audio_cue_voice.h"

#include <array>
#include <memory>

namespace gorlo {

class CueDeck {
  public:
    using Voices = std::array<std::unique_ptr<CueVoice>, allCues.size()>;

    // A missing voice is a cue that plays nothing, yet still cuts off the sound before it.
    explicit CueDeck(Voices voices);
    ~CueDeck();

    // Plays `voice` as if it were a cue: the warm-up silence, cut off by the first real cue.
    void playOnce(std::unique_ptr<CueVoice> voice);
    void start(gorlo::Cue cue);
    bool hasVoice(gorlo::Cue cue) const { return voices_[index(cue)] != nullptr; }

  private:
    static std::size_t index(gorlo::Cue cue) { return static_cast<std::size_t>(cue); }
    void silenceCurrent();

    Voices voices_;
    std::unique_ptr<CueVoice> extra_;
    CueVoice* current_ = nullptr;
};

} // namespace gorlo
