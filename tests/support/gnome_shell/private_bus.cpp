// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/gnome_shell/private_bus.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace gorlo::testkit {

namespace {

// Without receive_sender the daemon drops the replies to a caller of another user.
QByteArray busConfig(const QString& socket) {
    // One text makes both the listening path and the rules: EXTERNAL identifies a client by its
    // user id, and the default policy then admits whoever that is, lets them send to and own
    // whatever name they like.
    return QStringLiteral("<busconfig><type>session</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                          "<policy context=\"default\"><allow user=\"*\"/><allow send_destination=\"*\"/>"
                          "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>")
        .arg(socket)
        .toUtf8();
}

} // namespace

PrivateBus::~PrivateBus() {
    stop();
}

bool PrivateBus::start(const QString& folder, const QString& name, const QString& logFile) {
    // Set before anything can fail, since the config file's name and address() both derive from
    // it: folder "/tmp/x" and name "bus" give "/tmp/x/bus" and "/tmp/x/bus.conf".
    socket_ = QDir(folder).filePath(name);
    QFile config(socket_ + ".conf");
    if (!config.open(QIODevice::WriteOnly)) {
        return false;
    }
    config.write(busConfig(socket_));
    // Closing flushes the buffered text; the daemon reads the file as soon as it starts.
    config.close();
    daemon_.setStandardOutputFile(QProcess::nullDevice());
    daemon_.setStandardErrorFile(logFile);
    // With --nofork the daemon stays this QProcess's own child, so stop() signals the daemon
    // itself.
    daemon_.start("dbus-daemon", {"--nofork", "--config-file=" + config.fileName()});
    if (!daemon_.waitForStarted()) {
        return false;
    }
    QDeadlineTimer deadline(10000);
    // A started process is not yet a listening one: the socket's file appears only once the daemon
    // has bound it.
    while (!QFile::exists(socket_)) {
        if (deadline.hasExpired() || daemon_.state() != QProcess::Running) {
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

void PrivateBus::stop() {
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished();
        }
    }
}

} // namespace gorlo::testkit
