// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/platform_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace gorlo {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Desktops whose compositor shows the game's windows right only on X11: GNOME (mutter draws no frame
// for a Wayland window and ignores its place) and KDE (KWin places a Wayland window by its own
// policy). XDG_CURRENT_DESKTOP may name several, as "ubuntu:GNOME".
bool prefersX11(std::string_view desktops) {
    constexpr std::array<std::string_view, 2> names{"GNOME", "KDE"};
    while (!desktops.empty()) {
        const std::string_view desktop = desktops.substr(0, desktops.find(':'));
        desktops.remove_prefix(std::min(desktops.size(), desktop.size() + 1));
        if (std::ranges::any_of(names, [&](std::string_view name) { return sameName(desktop, name); })) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::string> preferredPlatform(const SessionEnvironment& session) {
    if (!session.qtPlatform.empty() || session.platformOption) {
        return std::nullopt;
    }
    if (session.sessionType != "wayland" || session.x11Display.empty() ||
        !prefersX11(session.currentDesktop)) {
        return std::nullopt;
    }
    // Xwayland first; native Wayland should the X server be gone.
    return "xcb;wayland";
}

} // namespace gorlo
