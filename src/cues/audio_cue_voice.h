// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A voice: one sound, ready to play on one output. The player owns one per cue and keeps them from
// start-up to shutdown, so that starting a cue never decodes or allocates anything large.

#include "cues/audio_cue_sound.h"
#include "cues/cue_stream.h"

#include <QAudioDevice>

#include <memory>

namespace gorlo {

class CueVoice {
  public:
    virtual ~CueVoice() = default;
    // Plays the sound from its first frame, whatever it was doing.
    virtual void playFromStart() = 0;
    // Silences it at once.
    virtual void stop() = 0;
};

// A voice on the output stream that all the voices of a device share, its sound kept in the
// stream's format.
class StreamVoice final : public CueVoice {
  public:
    StreamVoice(std::shared_ptr<CueStream> stream, const CueSound& sound);
    void playFromStart() override;
    void stop() override;

  private:
    std::shared_ptr<CueStream> stream_;
    QByteArray pcm_;
};

// Makes the voices of one audio device: the first opens the device's stream, which lasts as long as
// any of its voices does. Nothing where there is no device. Used on one thread.
class StreamVoiceMaker {
  public:
    explicit StreamVoiceMaker(QAudioDevice device) : device_(std::move(device)) {}
    std::unique_ptr<CueVoice> operator()(const CueSound& sound);

  private:
    QAudioDevice device_;
    // Weak, so that the stream goes with the last voice, on the thread that owns the voices.
    std::shared_ptr<std::weak_ptr<CueStream>> stream_ = std::make_shared<std::weak_ptr<CueStream>>();
};

} // namespace gorlo
