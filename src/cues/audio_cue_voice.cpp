// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cues/audio_cue_voice.h"

#include "cues/cue_playback_format.h"

namespace gorlo {

// Converted once here, so playing needs no conversion.
StreamVoice::StreamVoice(std::shared_ptr<CueStream> stream, const CueSound& sound)
    : stream_(std::move(stream)), pcm_(toPlaybackFormat(sound).pcm) {}

void StreamVoice::playFromStart() {
    stream_->play(&pcm_);
}

void StreamVoice::stop() {
    // Passes the same buffer address as playFromStart(), which tells the shared stream whose sound
    // to stop.
    stream_->stop(&pcm_);
}

std::unique_ptr<CueVoice> StreamVoiceMaker::operator()(const CueSound& sound) {
    if (device_.isNull())
        return nullptr;
    std::shared_ptr<CueStream> stream = stream_->lock();
    // True for the first voice, and again once every voice holding the earlier stream is gone.
    if (!stream) {
        stream = std::make_shared<CueStream>(device_);
        *stream_ = stream;
    }
    return std::make_unique<StreamVoice>(std::move(stream), sound);
}

} // namespace gorlo
