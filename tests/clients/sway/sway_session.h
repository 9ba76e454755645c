// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A headless sway of the test's own, for programs that talk to it as Wayland clients: started as the
// unprivileged "nobody" when the test runs as root (sway refuses root), read back through its IPC
// socket and with grim.

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <optional>

namespace gorlo::testkit {

class SwaySession {
  public:
    ~SwaySession();

    // Starts sway and waits for its sockets; what went wrong, if anything.
    QString start(int deadlineMs);
    // The Wayland socket, a path.
    QString socket() const { return socket_; }
    // An environment for a Wayland client of this sway, with a runtime folder of its own.
    QProcessEnvironment clientEnvironment() const;

    // The process's visible window with this title (any title if none is given), if it is up.
    std::optional<QJsonObject> view(qint64 pid, const std::optional<QString>& title = std::nullopt) const;
    // The screen as the compositor shows it.
    QImage screen() const;
    // A program run as a client of this sway: its standard output, or nothing if it failed.
    std::optional<QByteArray> run(const QString& program, const QStringList& arguments) const;

  private:
    QTemporaryDir swayRuntime_;
    QTemporaryDir clientRuntime_;
    QProcess sway_;
    QString socket_;
    QString ipc_;
};

// Where a view's client area begins on the screen, below its menu bar: the client area under the
// menu bar is `clientHeight` tall, whatever the menu bar's height.
QPoint belowMenuBar(const QJsonObject& view, int clientHeight);

} // namespace gorlo::testkit
