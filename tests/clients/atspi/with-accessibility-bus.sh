#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with Qt's accessibility bridge on: starts the accessibility bus (org.a11y.Bus, from
# at-spi2-core) on the session bus first, since Qt looks for it once, at start-up, and does not
# start it itself. Run inside a session bus of its own: dbus-run-session -- with-accessibility-bus.sh ...
set -euo pipefail
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec "$@"
