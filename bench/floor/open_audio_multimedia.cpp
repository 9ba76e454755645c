// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "open_audio.h"

#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace gorlo::floor {

namespace {

// Opens an output through Qt, writes one short run of silence and leaves the sink started until
// the object is destroyed. openDefaultAudio returns null when there is no default device.
class SinkAudio final : public OpenAudio {
  public:
    explicit SinkAudio(const QAudioDevice& device) {
        QAudioFormat format;
        format.setSampleRate(44100);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = std::make_unique<QAudioSink>(device, format);
        output_ = sink_->start();
        if (output_) {
            // The duration is in microseconds: 0.05 s is 2205 frames of 4 bytes, so 8820 bytes.
            const QByteArray silence(format.bytesForDuration(50'000), '\0');
            output_->write(silence);
        }
    }
    ~SinkAudio() override { sink_->stop(); }

  private:
    std::unique_ptr<QAudioSink> sink_;
    // Owned by the sink, so not deleted here.
    QIODevice* output_ = nullptr;
};

} // namespace

std::unique_ptr<OpenAudio> openDefaultAudio() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return nullptr;
    }
    return std::make_unique<SinkAudio>(device);
}

} // namespace gorlo::floor
