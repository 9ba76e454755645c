// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PipeWire session of the test's own, as Debian's desktop runs one: pipewire, WirePlumber and the
// PulseAudio front (pipewire-pulse), on a private runtime folder and a private session bus, with a
// null sink named "probe" made the default output. Clients and MonitorRecorder reach it as they
// reach a PulseAudio server.

#include "support/pulse_probe/pulse_probe.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace gorlo::testkit {

class PipeWireServer final : public SoundServer {
  public:
    PipeWireServer();
    ~PipeWireServer() override;
    bool start(QString* why) override;
    QString address() const override;
    QString name() const override { return QStringLiteral("PipeWire"); }

  private:
    bool launch(const QString& program, const QStringList& args, QString* why);
    QString logs() const;

    QTemporaryDir dir_;
    QProcessEnvironment env_;
    std::vector<std::unique_ptr<QProcess>> processes_; // in the order they were started
};

} // namespace gorlo::testkit
