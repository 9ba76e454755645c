#include "display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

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

// Qt's own choice: the -platform option, else QT_QPA_PLATFORM (the first of a list of fall-backs,
// options after a colon), else X11 unless the session is a Wayland one.
bool platformIsX11(int argc, char** argv) {
    const char* requested = optionValue(argc, argv, "platform");
    if (!set(requested)) {
        requested = std::getenv("QT_QPA_PLATFORM");
    }
    if (!set(requested)) {
        const char* session = std::getenv("XDG_SESSION_TYPE");
        return !(set(session) && std::string_view(session) == "wayland" &&
                 set(std::getenv("WAYLAND_DISPLAY")));
    }
    std::string_view platform = requested;
    platform = platform.substr(0, platform.find(';'));
    return platform.substr(0, platform.find(':')) == "xcb";
}

} // namespace

std::optional<std::string> unreachableDisplay(int argc, char** argv) {
    if (!platformIsX11(argc, argv)) {
        return std::nullopt;
    }
    const char* display = optionValue(argc, argv, "display");
    if (!set(display)) {
        display = std::getenv("DISPLAY");
    }
    xcb_connection_t* connection = xcb_connect(set(display) ? display : nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (reached) {
        return std::nullopt;
    }
    return set(display) ? "gorlo: cannot open display " + std::string(display)
                        : std::string("gorlo: cannot open display: DISPLAY is not set");
}
