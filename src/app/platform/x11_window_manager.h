// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game asks of an X11 window manager directly, where Qt has no word for it: the frame it
// announces around a window, and a title bar left truly empty. Away from an X server (Wayland, other
// systems) every answer is "not told" and every request does nothing.

#include <QMargins>

#include <optional>

class QByteArray;
class QWindow;

namespace gorlo {

namespace x11 {

// Whether the windows are on an X server whose window manager announces its frames
// (_NET_FRAME_EXTENTS in _NET_SUPPORTED): then its word on a frame is worth waiting for.
bool windowManagerAnnouncesFrames();

// The frame the window manager last announced around `window`; none while it has not told.
std::optional<QMargins> announcedFrame(const QWindow& window);

// Whether a native event is the window manager announcing a new frame around `window`.
bool isFrameAnnouncement(const QByteArray& eventType, const void* message, const QWindow& window);

// Empties the title the window manager reads for `window` (_NET_WM_NAME and WM_NAME).
void emptyTitle(const QWindow& window);

} // namespace x11

} // namespace gorlo
