// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/visible_frame.h"

#include <QWindow>

#include <cmath>

#include <dwmapi.h>
#include <windows.h>

namespace gorlo {

std::optional<QMargins> windowsVisibleFrame(const QWindow& window) {
    if (window.handle() == nullptr) {
        return std::nullopt;
    }
    const HWND hwnd = reinterpret_cast<HWND>(window.winId());
    RECT shown;
    if (!GetWindowRect(hwnd, &shown)) {
        return std::nullopt;
    }
    // With the desktop composer on, what shows of the frame are its extended bounds; without it, the
    // whole window.
    RECT extended;
    if (SUCCEEDED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &extended, sizeof extended))) {
        shown = extended;
    }
    POINT origin{0, 0};
    RECT client;
    if (!ClientToScreen(hwnd, &origin) || !GetClientRect(hwnd, &client)) {
        return std::nullopt;
    }
    // Windows counts in the screen's pixels, Qt in the window's.
    const double ratio = window.devicePixelRatio();
    const auto scaled = [ratio](LONG pixels) { return int(std::lround(pixels / ratio)); };
    return QMargins(scaled(origin.x - shown.left), scaled(origin.y - shown.top),
                    scaled(shown.right - (origin.x + client.right)),
                    scaled(shown.bottom - (origin.y + client.bottom)));
}

} // namespace gorlo
