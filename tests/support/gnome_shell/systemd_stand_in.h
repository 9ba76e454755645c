// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// systemd's answer to GNOME Shell's one question on a private bus, whether input methods run as a user
// unit: yes, so that the Shell does not fork an input-method daemon of its own (which deadlocked it).

#include <QDBusObjectPath>
#include <QObject>
#include <QString>

namespace gorlo::testkit {

class SystemdStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.systemd1.Manager")

  public slots:
    QDBusObjectPath GetUnit(const QString&) { return QDBusObjectPath("/org/freedesktop/systemd1/unit/ibus"); }
};

} // namespace gorlo::testkit
