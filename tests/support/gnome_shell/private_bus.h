// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A D-Bus daemon of the caller's own on a socket in a folder of its choice, which any local user may
// join: a compositor run as another user than a root caller shares it.

#include <QProcess>
#include <QString>

namespace gorlo::testkit {

class PrivateBus {
  public:
    ~PrivateBus();
    // Starts the bus at `folder`/`name`, its log at `logFile`; false if it is not listening in time.
    bool start(const QString& folder, const QString& name, const QString& logFile);
    // The address a client connects to.
    QString address() const { return "unix:path=" + socket_; }
    void stop();

  private:
    QProcess daemon_;
    QString socket_;
};

} // namespace gorlo::testkit
