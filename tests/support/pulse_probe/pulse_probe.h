// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PulseAudio server of the test's own with a null sink named "probe", and a recorder of that
// sink's monitor: what the game plays there can be heard back, sample by sample.

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <vector>

namespace gorlo::testkit {

// A sound server that speaks PulseAudio's protocol, with a null sink named "probe" as its default output.
class SoundServer {
  public:
    virtual ~SoundServer() = default;
    // Starts the server and waits until it answers; on failure says why.
    virtual bool start(QString* why) = 0;
    // What PULSE_SERVER must say for a client to reach this server.
    virtual QString address() const = 0;
    // The server's name, for messages.
    virtual QString name() const = 0;
};

class PulseServer final : public SoundServer {
  public:
    PulseServer();
    ~PulseServer() override;
    bool start(QString* why) override;
    QString address() const override;
    QString name() const override { return QStringLiteral("PulseAudio"); }

  private:
    QTemporaryDir dir_;
    QProcess server_;
};

struct SoundSegment {
    qint64 firstFrame = 0;
    qint64 endFrame = 0; // one past the last audible frame
    double seconds() const;
};

class MonitorRecorder : public QObject {
    Q_OBJECT

  public:
    static constexpr int sampleRate = 44100;
    static constexpr int channels = 2;
    static constexpr int blockFrames = 441; // 10 ms

    ~MonitorRecorder() override;
    bool start(const QString& serverAddress, QString* why);

    qint64 frames() const { return frames_; }
    // Runs the event loop until `condition` holds or `timeoutMs` pass; returns whether it held.
    bool waitUntil(const std::function<bool()>& condition, int timeoutMs);

    // Whether the last `ms` milliseconds recorded are silent.
    bool silentFor(int ms) const;
    // The stretch of sound that starts at or after `fromFrame`, once followed by `gapMs` of silence;
    // nothing while it is still sounding or has not begun.
    std::optional<SoundSegment> segmentAfter(qint64 fromFrame, int gapMs) const;
    // How much of a segment actually sounds, counted in 10 ms blocks: a gap that the server left
    // when this busy machine fed it late does not count, a sound cut short still shows.
    double soundingSeconds(const SoundSegment& segment) const;
    // The first audible frame at or after `fromFrame`, or -1.
    qint64 firstAudibleFrame(qint64 fromFrame) const;
    // The loudest sample between two frames, in dBFS.
    double peakDb(qint64 fromFrame, qint64 toFrame) const;
    // When a frame was captured, on the recorder's clock, estimated from when it arrived.
    qint64 captureNs(qint64 frame) const;
    qint64 nowNs() const { return clock_.nsecsElapsed(); }
    // Everything recorded so far, the channels interleaved.
    const std::vector<qint16>& samples() const { return samples_; }

  signals:
    void received();

  private:
    void read();
    bool audible(qint64 frame) const;

    QProcess parec_;
    QElapsedTimer clock_;
    std::vector<qint16> samples_;
    qint64 frames_ = 0;
    QByteArray carry_;
    struct Arrival {
        qint64 framesAfter;
        qint64 ns;
    };
    std::vector<Arrival> arrivals_;
};

} // namespace gorlo::testkit
