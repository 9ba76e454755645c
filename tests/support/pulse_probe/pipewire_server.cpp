// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pulse_probe/pipewire_server.h"

#include "support/process/run_process.h"
#include "support/pulse_probe/probe_process.h"

#include <QDeadlineTimer>
#include <QFileInfo>

namespace gorlo::testkit {

namespace {

// Serves twice: the longest wait for each program to launch, and the budget for all of the waiting
// in start() once the bus has been launched.
constexpr int startMs = 15000;

// Keeps the sink running while nothing plays: WirePlumber would otherwise suspend it, and its
// monitor would then record nothing at all.
constexpr auto probeSink =
    "sink_name=probe sink_properties=\"session.suspend-timeout-seconds=0 node.pause-on-idle=false\"";

// Failure, a run past 5 s and a silent success all come back as an empty string, which start()
// reads as "not yet" and tries again.
QString output(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    const ProcessResult result = runProcess(program, args, 5000, env);
    return result.succeeded() ? QString::fromLocal8Bit(result.out).trimmed() : QString();
}

} // namespace

PipeWireServer::PipeWireServer() = default;

PipeWireServer::~PipeWireServer() {
    // The last started goes first, the session bus last.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
        QProcess& p = **it;
        // A program that failed to launch or has already ended is still in the list, with nothing
        // left to stop.
        if (p.state() == QProcess::NotRunning)
            continue;
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
}

QString PipeWireServer::address() const {
    return QStringLiteral("unix:") + dir_.filePath(QStringLiteral("pulse/native"));
}

// Reading consumes: each call returns only what was printed since the last read, and the address
// line that start() took from the bus is not in it.
QString PipeWireServer::logs() const {
    QString all;
    for (const auto& p : processes_)
        all += QStringLiteral("--- %1:\n%2").arg(p->program(), QString::fromLocal8Bit(p->readAll()));
    return all;
}

// The process joins the list before it starts, so the destructor and logs() cover it from then on,
// and processes_.back() is the latest launched. It gets env_ as it stands at this moment: a
// variable inserted later reaches only later programs.
bool PipeWireServer::launch(const QString& program, const QStringList& args, QString* why) {
    auto& p = *processes_.emplace_back(std::make_unique<QProcess>());
    p.setProcessEnvironment(env_);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (p.waitForStarted(startMs))
        return true;
    *why =
        QStringLiteral("%1 did not start (%2); scripts/setup.sh installs it").arg(program, p.errorString());
    return false;
}

// Brings the programs up in the order they depend on each other: bus, PipeWire, then WirePlumber
// and the PulseAudio server. On failure those already launched keep running until the destructor
// stops them.
bool PipeWireServer::start(QString* why) {
    if (!dir_.isValid()) {
        *why = QStringLiteral("no temporary folder for the PipeWire session");
        return false;
    }
    env_ = detail::isolatedEnvironment(dir_.path());
    // pipewire-pulse puts its socket in the runtime folder's "pulse", where address() looks.
    env_.remove(QStringLiteral("PULSE_RUNTIME_PATH"));
    // Either variable, inherited from the caller's session, would send these programs to another
    // PipeWire socket than the one in this folder.
    env_.remove(QStringLiteral("PIPEWIRE_REMOTE"));
    env_.remove(QStringLiteral("PIPEWIRE_RUNTIME_DIR"));
    // WirePlumber remembers choices such as the default sink in its state folder; one of its own
    // keeps the user's saved choices out, and this session's out of theirs.
    env_.insert(QStringLiteral("XDG_STATE_HOME"), dir_.filePath(QStringLiteral("state")));
    env_.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));

    // WirePlumber needs a session bus: one of the session's own.
    if (!launch(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")},
                why))
        return false;
    QProcess& bus = *processes_.back();
    const QDeadlineTimer deadline(startMs);
    // Waits for a whole line, as a partial read could cut the address short. The wait is kept at 1
    // ms or more, and the loop ends too if the bus dies or time runs out.
    while (!bus.canReadLine() && bus.state() == QProcess::Running && !deadline.hasExpired())
        bus.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
    const QString busAddress = QString::fromLocal8Bit(bus.readLine()).trimmed();
    if (busAddress.isEmpty()) {
        *why = QStringLiteral("the private session bus gave no address:\n") + logs();
        return false;
    }
    // Must come before the launches below, which copy env_.
    env_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);

    if (!launch(QStringLiteral("pipewire"), {}, why))
        return false;
    // WirePlumber and pipewire-pulse connect to this socket as clients, so they wait for it.
    // Running out of time is not reported here: the loop further down finds no time left and gives
    // the message.
    while (!QFileInfo::exists(dir_.filePath(QStringLiteral("pipewire-0"))) && !deadline.hasExpired() &&
           processes_.back()->state() == QProcess::Running)
        detail::pauseEventLoop(20);
    if (!launch(QStringLiteral("wireplumber"), {}, why) || !launch(QStringLiteral("pipewire-pulse"), {}, why))
        return false;

    // Naming the server on the command line outranks whatever PULSE_SERVER says, so even the pactl
    // calls made without env_ reach this session.
    const QStringList server{QStringLiteral("--server=") + address()};
    // Each flag stays true once set, so later rounds skip that step; loading the module again
    // would make a second sink.
    bool answered = false, loaded = false;
    while (!deadline.hasExpired()) {
        // A dead program ends the wait at once, with its name and output, instead of using up the
        // 15 s.
        for (const auto& p : processes_) {
            if (p->state() == QProcess::NotRunning) {
                *why = QStringLiteral("%1 exited at start-up:\n").arg(p->program()) + logs();
                return false;
            }
        }
        if (!answered)
            answered = runProcess(QStringLiteral("pactl"), server + QStringList{QStringLiteral("info")}, 2000)
                           .succeeded();
        // On success pactl prints the new module's index, so any output at all means that the sink
        // was made.
        if (answered && !loaded)
            loaded = !output(QStringLiteral("pactl"),
                             server + QStringList{QStringLiteral("load-module"),
                                                  QStringLiteral("module-null-sink"),
                                                  QString::fromLatin1(probeSink)},
                             env_)
                          .isEmpty();
        if (loaded) {
            // WirePlumber keeps the default: asked again until it has taken the probe.
            runProcess(QStringLiteral("pactl"),
                       server + QStringList{QStringLiteral("set-default-sink"), QStringLiteral("probe")},
                       2000);
            // The result of setting is ignored; only reading the name back as "probe", the
            // sink_name given above, counts as ready.
            if (output(QStringLiteral("pactl"), server + QStringList{QStringLiteral("get-default-sink")},
                       env_) == QStringLiteral("probe"))
                return true;
        }
        detail::pauseEventLoop(50);
    }
    *why = QStringLiteral("the PipeWire session did not come up within %1 ms (pulse %2, sink %3):\n")
               .arg(startMs)
               .arg(answered ? "answering" : "silent", loaded ? "made" : "missing") +
           logs();
    // "answering" together with "made" in this message means that only the default sink never
    // became the probe.
    return false;
}

} // namespace gorlo::testkit
