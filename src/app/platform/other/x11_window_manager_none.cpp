// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/x11_window_manager.h"

namespace gorlo {

// No X server on this system: the window manager tells nothing and is asked nothing.
namespace x11 {

bool windowManagerAnnouncesFrames() {
    return false;
}

std::optional<QMargins> announcedFrame(const QWindow&) {
    return std::nullopt;
}

bool isFrameAnnouncement(const QByteArray&, const void*, const QWindow&) {
    return false;
}

void emptyTitle(const QWindow&) {}

} // namespace x11

} // namespace gorlo
