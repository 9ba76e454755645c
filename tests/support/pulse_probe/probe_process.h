// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the probe's servers share to start their processes, inside the probe only.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace gorlo::testkit::detail {

// The environment of a server that keeps its state, cookies and runtime files in `dir`, away from
// the user's own folders and server.
QProcessEnvironment isolatedEnvironment(const QString& dir);
// Lets the event loop run for a while, between two looks at a process that is starting.
void pauseEventLoop(int ms);

} // namespace gorlo::testkit::detail
