// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pulse_probe/pulse_probe.h"

#include "support/process/run_process.h"
#include "support/pulse_probe/probe_process.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gorlo::testkit {

namespace {

// Bounds two waits in PulseServer::start in turn: first for the process to launch, then for it to
// answer pactl.
constexpr int serverStartMs = 10000;
constexpr int recorderStartMs = 10000;
// About -60 dBFS: the null sink gives exact zeros when nothing plays.
constexpr int audibleLevel = 33;

} // namespace

namespace detail {

// Starts from a copy of the test's own environment, so PATH and the like still reach the server,
// then points the home, runtime and state folders into dir.
QProcessEnvironment isolatedEnvironment(const QString& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keeps the server's state, cookie and runtime files out of the user's own folders.
    env.insert(QStringLiteral("HOME"), dir);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), dir + QStringLiteral("/state"));
    // An inherited PULSE_SERVER would send a client started with this environment to some other
    // server.
    env.remove(QStringLiteral("PULSE_SERVER"));
    return env;
}

// Blocks the caller but not the thread's events: timers and process notifications are still
// delivered, so QProcess can notice an exit meanwhile.
void pauseEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace detail

using detail::isolatedEnvironment;
using detail::pauseEventLoop;

double SoundSegment::seconds() const {
    return double(endFrame - firstFrame) / MonitorRecorder::sampleRate;
}

PulseServer::PulseServer() = default;

// Asks politely first and kills after 5 s. Waiting for the end matters because dir_, which holds
// the socket and state, is removed once this body has run.
PulseServer::~PulseServer() {
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

// Must name the same path as the socket= argument in start(), or clients would look for a socket
// that is not there.
QString PulseServer::address() const {
    return QStringLiteral("unix:") + dir_.filePath(QStringLiteral("native"));
}

bool PulseServer::start(QString* why) {
    if (!dir_.isValid()) {
        *why = QStringLiteral("no temporary folder for the PulseAudio server");
        return false;
    }
    server_.setProcessEnvironment(isolatedEnvironment(dir_.path()));
    // Folds stderr into stdout so that the readAll() calls below can put the server's own
    // complaints into the failure message.
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // With -n the default script is not loaded, so the modules listed here are the ones the server
    // starts with. The idle time of -1 keeps it running while no client is connected.
    server_.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                   QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                   QStringLiteral("--load=module-null-sink sink_name=probe"),
                   QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                       dir_.filePath(QStringLiteral("native")),
                   QStringLiteral("--load=module-always-sink")});
    if (!server_.waitForStarted(serverStartMs)) {
        *why = QStringLiteral("pulseaudio did not start (%1); scripts/setup.sh installs it")
                   .arg(server_.errorString());
        return false;
    }
    const QDeadlineTimer deadline(serverStartMs);
    while (!deadline.hasExpired()) {
        // Looked at before each pactl call, so a server that dies early is reported at once with
        // its output instead of using up the whole deadline.
        if (server_.state() == QProcess::NotRunning) {
            *why = QStringLiteral("pulseaudio exited at start-up:\n") +
                   QString::fromLocal8Bit(server_.readAll());
            return false;
        }
        if (runProcess(QStringLiteral("pactl"),
                       {QStringLiteral("--server=") + address(), QStringLiteral("info")}, 2000)
                .succeeded())
            return true;
        // The server takes a moment to open its socket.
        pauseEventLoop(50);
    }
    *why = QStringLiteral("pulseaudio did not answer within %1 ms:\n").arg(serverStartMs) +
           QString::fromLocal8Bit(server_.readAll());
    return false;
}

MonitorRecorder::~MonitorRecorder() {
    if (parec_.state() == QProcess::NotRunning)
        return;
    parec_.kill();
    parec_.waitForFinished(5000);
}

// Succeeds once a first whole frame has arrived, not merely once parec runs, so a caller may play
// sound straight away and expect it to be recorded.
bool MonitorRecorder::start(const QString& serverAddress, QString* why) {
    // The clock runs before parec does, so every arrival time that read() notes is measured from
    // this one origin.
    clock_.start();
    connect(&parec_, &QProcess::readyReadStandardOutput, this, &MonitorRecorder::read);
    // The rate, channels and sample format asked for here must match what read() assumes about the
    // bytes. The short latency keeps chunks small, which keeps the estimates of captureNs() close.
    parec_.start(QStringLiteral("parec"),
                 {QStringLiteral("--server=") + serverAddress, QStringLiteral("--device=probe.monitor"),
                  QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                  QStringLiteral("--rate=%1").arg(sampleRate), QStringLiteral("--channels=%1").arg(channels),
                  QStringLiteral("--latency-msec=5")});
    if (!parec_.waitForStarted(recorderStartMs)) {
        *why = QStringLiteral("parec did not start (%1); scripts/setup.sh installs pulseaudio-utils")
                   .arg(parec_.errorString());
        return false;
    }
    if (!waitUntil([this] { return frames_ > 0; }, recorderStartMs)) {
        *why = QStringLiteral("parec recorded nothing:\n") +
               QString::fromLocal8Bit(parec_.readAllStandardError());
        return false;
    }
    return true;
}

// Moves whole frames from the pipe into samples_ and notes when they came. The pipe may cut a
// frame in two, so the leftover bytes wait in carry_: with 4 bytes a frame, 10 bytes give 2 frames
// and leave 2 bytes for the next call.
void MonitorRecorder::read() {
    // Read before the copying, so that the work below does not add to the arrival time.
    const qint64 now = clock_.nsecsElapsed();
    carry_ += parec_.readAllStandardOutput();
    const qsizetype frameBytes = channels * qsizetype(sizeof(qint16));
    const qsizetype whole = carry_.size() / frameBytes * frameBytes;
    if (whole == 0)
        return;
    const std::size_t old = samples_.size();
    samples_.resize(old + std::size_t(whole) / sizeof(qint16));
    std::memcpy(samples_.data() + old, carry_.constData(), std::size_t(whole));
    carry_.remove(0, whole);
    frames_ = qint64(samples_.size()) / channels;
    arrivals_.push_back({frames_, now});
    // Emitted last, because the conditions in waitUntil() run from this signal and look at frames_
    // and samples_.
    emit received();
}

bool MonitorRecorder::waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    // Checked before waiting, since received() comes with new data and says nothing of a condition
    // that already holds.
    if (condition())
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto check = connect(this, &MonitorRecorder::received, &loop, [&] {
        if (condition())
            loop.quit();
    });
    deadline.start(timeoutMs);
    loop.exec();
    // The lambda refers to locals of this call, so it must not stay connected after the return.
    disconnect(check);
    // Asked once more, so a condition that came true just as the time ran out still counts.
    return condition();
}

// A frame is audible when either channel exceeds the level: a sample of 33 or -33 is silent, 34 is
// not. The frame must lie in 0..frames_-1, as no bound is checked here.
bool MonitorRecorder::audible(qint64 frame) const {
    for (int c = 0; c < channels; ++c) {
        if (std::abs(int(samples_[std::size_t(frame * channels + c)])) > audibleLevel)
            return true;
    }
    return false;
}

bool MonitorRecorder::silentFor(int ms) const {
    const qint64 span = qint64(ms) * sampleRate / 1000;
    // Too short a recording is not taken for silence: 100 ms needs 4410 frames, and with fewer the
    // answer is false.
    if (frames_ < span)
        return false;
    for (qint64 f = frames_ - span; f < frames_; ++f) {
        if (audible(f))
            return false;
    }
    return true;
}

qint64 MonitorRecorder::firstAudibleFrame(qint64 fromFrame) const {
    for (qint64 f = std::max<qint64>(fromFrame, 0); f < frames_; ++f) {
        if (audible(f))
            return f;
    }
    return -1;
}

std::optional<SoundSegment> MonitorRecorder::segmentAfter(qint64 fromFrame, int gapMs) const {
    const qint64 first = firstAudibleFrame(fromFrame);
    if (first < 0)
        return std::nullopt;
    const qint64 gap = qint64(gapMs) * sampleRate / 1000;
    qint64 lastAudible = first;
    for (qint64 f = first; f < frames_; ++f) {
        // Silences shorter than the gap are bridged. With gapMs 100 the gap is 4410 frames: if
        // frame 1000 is the last audible one, the segment closes on reaching frame 5410 and its
        // endFrame is 1001.
        if (audible(f))
            lastAudible = f;
        else if (f - lastAudible >= gap)
            return SoundSegment{first, lastAudible + 1};
    }
    return std::nullopt;
}

double MonitorRecorder::soundingSeconds(const SoundSegment& segment) const {
    qint64 sounding = 0;
    for (qint64 block = segment.firstFrame; block < segment.endFrame; block += blockFrames) {
        // The last block is cut at the segment's end. A segment of 1000 frames has blocks of 441,
        // 441 and 118, so with the middle one silent 559 frames count.
        const qint64 end = std::min(block + blockFrames, segment.endFrame);
        for (qint64 f = block; f < end; ++f) {
            if (audible(f)) {
                sounding += end - block;
                break;
            }
        }
    }
    return double(sounding) / sampleRate;
}

// Both bounds are clamped to what was recorded. A peak of 16384 gives about -6 dB; all zeros or an
// empty range give -200, as the logarithm of zero has no finite value.
double MonitorRecorder::peakDb(qint64 fromFrame, qint64 toFrame) const {
    int peak = 0;
    for (qint64 i = std::max<qint64>(fromFrame, 0) * channels; i < std::min(toFrame, frames_) * channels; ++i)
        peak = std::max(peak, std::abs(int(samples_[std::size_t(i)])));
    return peak == 0 ? -200.0 : 20 * std::log10(peak / 32768.0);
}

// Arrivals are in order, so the first one reaching past the frame is the chunk that brought it; -1
// means it has not arrived. If a chunk ending at 882 frames came at 50 ms, frame 441 lies 441
// frames earlier, at 40 ms.
qint64 MonitorRecorder::captureNs(qint64 frame) const {
    const auto it =
        std::ranges::find_if(arrivals_, [frame](const Arrival& a) { return a.framesAfter > frame; });
    if (it == arrivals_.end())
        return -1;
    return it->ns - (it->framesAfter - frame) * 1'000'000'000 / sampleRate;
}

} // namespace gorlo::testkit
