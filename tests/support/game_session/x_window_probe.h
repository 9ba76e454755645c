// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Talks to a window the way a window manager does: asks whether it is still alive with a
// _NET_WM_PING, which only an event loop that is turning answers, and asks it to close as the close
// box does (WM_DELETE_WINDOW).

#include <QtGlobal>

namespace gorlo::testkit {

// Pings the window and waits up to `deadlineMs` for its answer; the round trip in nanoseconds, or -1
// if no answer came in time.
qint64 ping(quint32 window, int deadlineMs);

// Asks the window to close; false if the request could not be sent.
bool requestClose(quint32 window);

} // namespace gorlo::testkit
