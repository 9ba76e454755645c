// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of Qt's window-system platforms the game starts on. Qt 6 takes native Wayland in every Wayland
// session. Two desktops show a Wayland window worse than an X11 one: GNOME draws no frame around a
// Wayland window (Qt then draws its own, with minimise and maximise boxes) and places it where it
// likes, and KDE's KWin places it by its own policy (its "Smart" placement puts both windows at the
// top-left corner). There the game goes to the session's X server (Xwayland), whose window manager
// draws the frame with the boxes the game asks for and keeps the place the game gives, as under Qt 5.
// Elsewhere Qt's own choice stands, and a platform the player names always wins.

#include <optional>
#include <string>

namespace gorlo {

// What the choice depends on, as the session and the player gave it.
struct SessionEnvironment {
    std::string qtPlatform;      // QT_QPA_PLATFORM
    bool platformOption = false; // -platform on the command line
    std::string sessionType;     // XDG_SESSION_TYPE
    std::string currentDesktop;  // XDG_CURRENT_DESKTOP: desktop names separated by ':'
    std::string x11Display;      // DISPLAY
};

// The platform list to give Qt (as QT_QPA_PLATFORM would), or nothing to leave Qt its own choice.
std::optional<std::string> preferredPlatform(const SessionEnvironment& session);

// Reads the session from the environment and the command line and, where preferredPlatform() says so,
// sets QT_QPA_PLATFORM for Qt. Call it before the application object exists.
void choosePlatform(int argc, char** argv);

} // namespace gorlo
