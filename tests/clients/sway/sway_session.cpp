// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clients/sway/sway_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gorlo::testkit {

namespace {

// Depth-first: a node carrying a pid is appended before its descendants, and tiled children come
// before floating ones. A missing child list reads as an empty array, which ends the recursion; an
// empty object adds nothing.
void collectViews(const QJsonObject& node, QList<QJsonObject>& views) {
    if (node.contains("pid")) {
        views << node;
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(children).toArray()) {
            collectViews(child.toObject(), views);
        }
    }
}

} // namespace

// The temporary folders are members, so they outlive this body: sway is gone before its runtime
// folder is deleted.
SwaySession::~SwaySession() {
    if (sway_.state() != QProcess::NotRunning) {
        sway_.terminate();
        if (!sway_.waitForFinished(5000)) {
            sway_.kill();
            sway_.waitForFinished();
        }
    }
}

// An empty string means success, with both socket paths set.
QString SwaySession::start(int deadlineMs) {
    for (const char* tool : {"sway", "swaymsg", "grim"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            return QString("%1 is not installed").arg(tool);
        }
    }
    if (!swayRuntime_.isValid() || !clientRuntime_.isValid()) {
        return QStringLiteral("no runtime folders");
    }
    QFile config(swayRuntime_.filePath("sway.conf"));
    if (!config.open(QIODevice::WriteOnly)) {
        return QStringLiteral("cannot write sway's configuration");
    }
    // The fixed output size keeps the dimensions of screenshots the same on each machine.
    config.write("xwayland disable\noutput * resolution 1600x1000\n");
    config.close();

    QStringList command{"sway", "-c", config.fileName()};
    ::chmod(QFile::encodeName(swayRuntime_.path()).constData(), 0700);
    ::chmod(QFile::encodeName(clientRuntime_.path()).constData(), 0700);
    ::chmod(QFile::encodeName(config.fileName()).constData(), 0644);
    // sway creates its sockets in its runtime folder, so that folder must change hands too. The
    // client folder stays with the user running the test.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::chown(QFile::encodeName(swayRuntime_.path()).constData(), nobody->pw_uid,
                               nobody->pw_gid) != 0) {
            return QStringLiteral("no user \"nobody\" to run sway as");
        }
        // setpriv replaces itself with sway, so the QProcess still watches and signals sway
        // itself.
        command = QStringList{"setpriv", QString("--reuid=%1").arg(nobody->pw_uid),
                              QString("--regid=%1").arg(nobody->pw_gid), "--clear-groups"} +
                  command;
    }
    // Built from empty, so the display variables of a surrounding desktop session do not reach
    // sway.
    QProcessEnvironment environment;
    environment.insert("PATH", qEnvironmentVariable("PATH", "/usr/bin:/bin"));
    environment.insert("HOME", swayRuntime_.path());
    environment.insert("XDG_RUNTIME_DIR", swayRuntime_.path());
    environment.insert("WLR_BACKENDS", "headless");
    environment.insert("WLR_RENDERER", "pixman");
    environment.insert("WLR_LIBINPUT_NO_DEVICES", "1");
    sway_.setProcessEnvironment(environment);
    sway_.setStandardOutputFile(QProcess::nullDevice());
    sway_.setStandardErrorFile(clientRuntime_.filePath("sway.log"));
    // The arguments are passed by reference, so the list is read after its first entry is removed.
    // As root that entry is setpriv, and sway becomes one of the arguments.
    sway_.start(command.takeFirst(), command);
    if (!sway_.waitForStarted()) {
        return QStringLiteral("sway did not start");
    }
    const QDir runtime(swayRuntime_.path());
    QDeadlineTimer deadline(deadlineMs);
    while (socket_.isEmpty() || ipc_.isEmpty()) {
        // QDir::System is what makes the listing include sockets, which are not regular files.
        for (const QString& name : runtime.entryList({"wayland-*"}, QDir::System)) {
            if (!name.endsWith(".lock")) {
                socket_ = runtime.filePath(name);
            }
        }
        const QStringList ipc = runtime.entryList({"sway-ipc.*.sock"}, QDir::System);
        if (!ipc.isEmpty()) {
            ipc_ = runtime.filePath(ipc.front());
        }
        // Tested after the lookup, so a sway that made its sockets and then died is still reported
        // as a failure.
        if (sway_.state() != QProcess::Running || deadline.hasExpired()) {
            QFile log(clientRuntime_.filePath("sway.log"));
            log.open(QIODevice::ReadOnly);
            return "sway did not come up: " + QString::fromLocal8Bit(log.readAll().right(2000));
        }
        // Waiting here also runs the event loop, through which QProcess notices that sway has
        // exited.
        QTest::qWait(50);
    }
    return {};
}

QProcessEnvironment SwaySession::clientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    // An absolute path, so clients find the socket although their XDG_RUNTIME_DIR is a different
    // folder.
    environment.insert("WAYLAND_DISPLAY", socket_);
    environment.insert("QT_QPA_PLATFORM", "wayland");
    environment.insert("XDG_RUNTIME_DIR", clientRuntime_.path());
    return environment;
}

// A program that succeeds silently gives an empty array, distinct from nullopt, which covers a
// failed start, a crash, a nonzero exit code and running past ten seconds.
std::optional<QByteArray> SwaySession::run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(clientEnvironment());
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// Takes a fresh tree on each call, so it can be polled. A failed swaymsg looks the same as a
// window that is not up yet.
std::optional<QJsonObject> SwaySession::view(qint64 pid, const std::optional<QString>& title) const {
    const auto tree = run("swaymsg", {"-s", ipc_, "-r", "-t", "get_tree"});
    if (!tree) {
        return std::nullopt;
    }
    QList<QJsonObject> views;
    collectViews(QJsonDocument::fromJson(*tree).object(), views);
    for (const QJsonObject& view : views) {
        if (view.value("pid").toInteger() == pid && view.value("visible").toBool() &&
            (!title || view.value("name").toString() == *title)) {
            return view;
        }
    }
    return std::nullopt;
}

QImage SwaySession::screen() const {
    const auto ppm = run("grim", {"-t", "ppm", "-"});
    // A failed grim or undecodable data gives a null image.
    return ppm ? QImage::fromData(*ppm, "PPM").convertToFormat(QImage::Format_RGB32) : QImage();
}

// window_rect is relative to rect, so the two origins add up. With rect at (100, 50), window_rect
// at (2, 25) and 584 high, and a clientHeight of 560, the menu bar is 24 high and the result is
// (102, 99).
QPoint belowMenuBar(const QJsonObject& view, int clientHeight) {
    const QJsonObject rect = view.value("rect").toObject();
    const QJsonObject content = view.value("window_rect").toObject();
    const int menuHeight = content.value("height").toInt() - clientHeight;
    return QPoint(rect.value("x").toInt() + content.value("x").toInt(),
                  rect.value("y").toInt() + content.value("y").toInt() + menuHeight);
}

} // namespace gorlo::testkit
