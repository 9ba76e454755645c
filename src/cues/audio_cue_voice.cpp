// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cues/audio_cue_voice.h"

namespace gorlo {

namespace {

// Small enough that a new cue cuts the old one off at once, large enough that the server never
// starves while the sound thread is busy.
constexpr qint64 sinkBufferMicroseconds = 100'000;

} // namespace

SinkVoice::SinkVoice(const QAudioDevice& device, const CueSound& sound)
    : pcm_(sound.pcm), sink_(device, sound.format),
      bufferBytes_(sound.format.bytesForDuration(sinkBufferMicroseconds)) {
    buffer_.setBuffer(&pcm_);
}

void SinkVoice::playFromStart() {
    sink_.stop();
    buffer_.close();
    buffer_.open(QIODevice::ReadOnly);
    // Set before every start: the server otherwise hands out ever smaller buffers after a few plays.
    sink_.setBufferSize(bufferBytes_);
    // Pulled from the buffer; when it runs dry the sink goes idle and is left so, since stopping it
    // would drop the last part of the sound that the server still holds.
    sink_.start(&buffer_);
}

void SinkVoice::stop() {
    sink_.stop();
}

std::unique_ptr<CueVoice> makeSinkVoice(const QAudioDevice& device, const CueSound& sound) {
    if (device.isNull())
        return nullptr;
    return std::make_unique<SinkVoice>(device, sound);
}

} // namespace gorlo
