// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/display_check.h"

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace gorlo {

namespace {

// The value of a Qt option given as "-name value" or "--name value"; null when absent.
const char* optionValue(int argc, char** argv, std::string_view name) {
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--")) {
            argument.remove_prefix(1);
        }
        if (argument.size() == name.size() + 1 && argument.front() == '-' && argument.substr(1) == name) {
            return argv[i + 1];
        }
    }
    return nullptr;
}

bool set(const char* value) {
    return value != nullptr && *value != '\0';
}

// The platforms Qt will try, in order: the -platform option, else QT_QPA_PLATFORM (a list of
// fall-backs separated by ';', options after a colon), else Wayland first in a Wayland session and
// then X11.
std::vector<std::string> platforms(int argc, char** argv) {
    const char* requested = optionValue(argc, argv, "platform");
    if (!set(requested)) {
        requested = std::getenv("QT_QPA_PLATFORM");
    }
    std::vector<std::string> names;
    if (!set(requested)) {
        const char* session = std::getenv("XDG_SESSION_TYPE");
        if (set(session) && std::string_view(session) == "wayland") {
            names.emplace_back("wayland");
        }
        names.emplace_back("xcb");
        return names;
    }
    std::string_view list = requested;
    while (!list.empty()) {
        std::string_view name = list.substr(0, list.find(';'));
        list.remove_prefix(std::min(list.size(), name.size() + 1));
        names.emplace_back(name.substr(0, name.find(':')));
    }
    return names;
}

// The X display the game would open; empty when none is named.
std::string xDisplay(int argc, char** argv) {
    const char* display = optionValue(argc, argv, "display");
    if (!set(display)) {
        display = std::getenv("DISPLAY");
    }
    return set(display) ? display : "";
}

bool xReachable(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

// The compositor's socket: WAYLAND_DISPLAY (wayland-0 by default), a path or a name in
// XDG_RUNTIME_DIR.
std::string waylandSocket() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const std::string display = set(name) ? name : "wayland-0";
    if (display.front() == '/') {
        return display;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return set(runtime) ? std::string(runtime) + "/" + display : display;
}

bool waylandReachable(const std::string& path) {
    sockaddr_un address{};
    if (path.front() != '/' || path.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool reached =
        socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (socket >= 0) {
        ::close(socket);
    }
    return reached;
}

} // namespace

std::optional<std::string> unreachableDisplay(int argc, char** argv) {
    bool x11 = false, wayland = false;
    for (const std::string& name : platforms(argc, argv)) {
        if (name == "xcb") {
            x11 = true;
        } else if (name.starts_with("wayland")) {
            wayland = true;
        } else {
            // Another platform (offscreen, a VNC server...) that Qt checks itself.
            return std::nullopt;
        }
    }
    const std::string display = xDisplay(argc, argv);
    const std::string socket = waylandSocket();
    if ((x11 && xReachable(display)) || (wayland && waylandReachable(socket))) {
        return std::nullopt;
    }
    const std::string xProblem = display.empty() ? "DISPLAY is not set" : "no X server at " + display;
    if (wayland && x11) {
        return "gorlo: cannot open display: no Wayland compositor at " + socket + ", and " + xProblem;
    }
    if (wayland) {
        return "gorlo: cannot open display: no Wayland compositor at " + socket;
    }
    return display.empty() ? std::string("gorlo: cannot open display: DISPLAY is not set")
                           : "gorlo: cannot open display " + display;
}

} // namespace gorlo
