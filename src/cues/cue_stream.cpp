// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cues/cue_stream.h"

#include "cues/cue_playback_format.h"

#include <QIODevice>

#include <algorithm>

namespace gorlo {

namespace {

// How far ahead of what is heard the stream is written, sound or silence: how late a cue started
// on silence is heard, and how late it cuts off the one playing; large enough that the server
// seldom starves while the sound thread waits (at 25 ms a long sound was stretched on a machine
// with more busy processes than processors). PipeWire rounds a stream's buffer to its own periods:
// at 50 ms a cue was heard there 1.5 to 1.7 times as late as under PulseAudio, at 35 ms 1.2 to 1.3.
constexpr qint64 streamBufferMicroseconds = 35'000;
// How often the stream is topped up: a few times within what the server holds.
constexpr int feedMilliseconds = 5;
// How long a server that takes no more samples is waited for. A stream that ran dry is drained by
// the sink, and under PipeWire a drained stream takes nothing more for good: it is opened again.
constexpr qint64 stalledMilliseconds = 250;

} // namespace

CueStream::CueStream(const QAudioDevice& device) : device_(device) {
    open();
    feeder_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feeder_, &QTimer::timeout, [this] { feed(); });
    feeder_.start(feedMilliseconds);
}

CueStream::~CueStream() {
    feeder_.stop();
    if (sink_)
        sink_->stop();
}

void CueStream::open() {
    if (sink_)
        sink_->stop();
    sink_ = std::make_unique<QAudioSink>(device_, playbackFormat());
    sink_->setBufferSize(playbackFormat().bytesForDuration(streamBufferMicroseconds));
    // Written to by this stream itself, by as much as the server takes each time: a sink that pulls
    // takes whole periods only, and waits for ever when the server holds back less than one.
    output_ = sink_->start();
    sinceTaken_.start();
}

void CueStream::play(const QByteArray* pcm) {
    playing_ = pcm;
    position_ = 0;
    // Its first samples go out now rather than at the next top-up.
    feed();
}

void CueStream::stop(const QByteArray* pcm) {
    if (playing_ == pcm)
        playing_ = nullptr;
}

void CueStream::feed() {
    const qsizetype frameBytes = playbackFormat().bytesPerFrame();
    const bool dropped = !output_ || sink_->state() == QAudio::StoppedState;
    if (!dropped && sink_->bytesFree() > 0)
        sinceTaken_.start();
    // A stream that stalled, or that the server dropped, is opened again, at most so often; what the
    // old one still held of the sound playing is written again to the new one.
    if (sinceTaken_.hasExpired(stalledMilliseconds)) {
        if (!dropped && playing_) {
            const qsizetype held = sink_->bufferSize() - sink_->bytesFree() / frameBytes * frameBytes;
            position_ = std::max<qsizetype>(0, position_ - std::max<qsizetype>(held, 0));
        }
        open();
    }
    if (!output_ || sink_->state() == QAudio::StoppedState)
        return;
    qsizetype room = sink_->bytesFree() / frameBytes * frameBytes;
    if (playing_) {
        const qsizetype count = std::min(room, playing_->size() - position_);
        if (count > 0) {
            const qint64 written =
                std::max<qint64>(output_->write(playing_->constData() + position_, count), 0);
            position_ += written;
            room -= written;
        }
    }
    // Silence after the sound: what the server plays when it has nothing is its own to choose.
    if (room > 0) {
        if (silence_.size() < room)
            silence_ = QByteArray(room, '\0');
        output_->write(silence_.constData(), room);
    }
}

} // namespace gorlo
