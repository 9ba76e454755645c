// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/visible_frame.h"

namespace gorlo {

// Not on Windows: the window manager's word, or Qt's, is the one to take.
std::optional<QMargins> windowsVisibleFrame(const QWindow&) {
    return std::nullopt;
}

} // namespace gorlo
