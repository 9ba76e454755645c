// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives real windows on the X display from outside the program: finds them, clicks and types with
// the XTest extension (through xdotool), and reads their pixels back from the server.

#include <QColor>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QStringList>

#include <functional>
#include <optional>
#include <string_view>

namespace gorlo::testkit {

// Runs xdotool; false if it failed or did not end within the deadline.
bool xdotool(const QStringList& args, QString* output = nullptr, int deadlineMs = 5000);
// The visible top-level windows of a process.
QList<quint32> visibleWindows(qint64 pid);
// The window's place on the screen and its size.
QRect geometry(quint32 window);
// The window's pixels as the X server holds them.
QImage grab(quint32 window);
// Those of one area of the window only: quick enough to be read every few milliseconds.
QImage grab(quint32 window, QRect area);
// A real mouse click at a point of the window.
bool click(quint32 window, int x, int y);
// Real key presses to the window (xdotool key names: "m", "F2", "eacute").
bool keys(quint32 window, const QStringList& names, int delayMs = 12);
// The text the owner of an X selection ("CLIPBOARD") hands out, asked for as UTF-8; none when no one
// owns the selection or its owner gives no text before the deadline.
std::optional<QString> selectionText(std::string_view selection, int deadlineMs = 5000);
// What a pixel of a screenshot shows, with room for the soft rims of strokes and text.
bool dark(QColor c);
bool reddish(QColor c);
bool whiteish(QColor c);
bool yellowish(QColor c);
// Polls `condition` until it holds or the deadline passes.
bool waitFor(const std::function<bool()>& condition, int deadlineMs);
// Starts openbox on DISPLAY's display, as `openbox`, and waits until it manages the display; false,
// with the reason, if it does not within the deadline.
bool startOpenbox(QProcess& openbox, int deadlineMs, QString* why);

} // namespace gorlo::testkit
