// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cues/audio_cue_deck.h"

namespace gorlo {

CueDeck::CueDeck(Voices voices) : voices_(std::move(voices)) {}

CueDeck::~CueDeck() {
    // The body runs before the members are destroyed, so current_ still points to a living voice.
    silenceCurrent();
}

void CueDeck::playOnce(std::unique_ptr<CueVoice> voice) {
    // Must come before extra_ is replaced: current_ may point to the voice that the assignment
    // destroys.
    silenceCurrent();
    extra_ = std::move(voice);
    current_ = extra_.get();
    if (current_)
        current_->playFromStart();
}

void CueDeck::start(gorlo::Cue cue) {
    silenceCurrent();
    current_ = voices_[index(cue)].get();
    if (current_)
        current_->playFromStart();
}

void CueDeck::silenceCurrent() {
    if (current_)
        current_->stop();
    current_ = nullptr;
}

} // namespace gorlo
