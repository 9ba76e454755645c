// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A voice: one sound, ready to play on one output. The player owns one per cue and keeps them from
// start-up to shutdown, so that starting a cue never decodes or allocates anything large.

#include "cues/audio_cue_sound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>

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

// A voice on an audio device, fed from the decoded PCM by a sink of its own.
class SinkVoice final : public CueVoice {
  public:
    SinkVoice(const QAudioDevice& device, const CueSound& sound);
    void playFromStart() override;
    void stop() override;

  private:
    QByteArray pcm_;
    QBuffer buffer_;
    QAudioSink sink_;
    qsizetype bufferBytes_;
};

// A voice for each sound on the device, or none where there is no device.
std::unique_ptr<CueVoice> makeSinkVoice(const QAudioDevice& device, const CueSound& sound);

} // namespace gorlo
