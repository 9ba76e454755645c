// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one output stream every voice plays on, opened once and kept open, in playbackFormat(): it
// plays the sound of the cue that was started last, then true silence, never running dry.
//
// Opening a stream for each cue made every cue wait for the server to set one up, longer under
// PipeWire than under PulseAudio. A stream left to run dry is filled by the server as it chooses:
// PipeWire's PulseAudio front fills it with zero bytes, a full-scale buzz in unsigned 8-bit.
//
// It lives on one thread, the one that made it, which tops the stream up from its event loop.

#include <QAudioDevice>
#include <QAudioSink>
#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace gorlo {

class CueStream {
  public:
    explicit CueStream(const QAudioDevice& device);
    ~CueStream();
    CueStream(const CueStream&) = delete;
    CueStream& operator=(const CueStream&) = delete;

    // Plays `pcm`, in playbackFormat(), from its first frame, in place of whatever was playing; the
    // samples must stay alive and unchanged until another sound plays or this one is stopped.
    void play(const QByteArray* pcm);
    // Silences `pcm` if it is the sound playing; leaves any other playing.
    void stop(const QByteArray* pcm);

  private:
    // Opens the stream, in place of the one before if any.
    void open();
    // Tops the server's buffer up: the sound playing, then silence.
    void feed();

    QAudioDevice device_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* output_ = nullptr; // the sink's own
    QTimer feeder_;
    QByteArray silence_;
    const QByteArray* playing_ = nullptr;
    QElapsedTimer sinceTaken_; // since the server last took samples
    qsizetype position_ = 0;
};

} // namespace gorlo
