// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/platform_choice.h"

#include <cstdlib>
#include <string_view>

namespace gorlo {

namespace {

// An unset variable and one set to nothing both come back as an empty string, so later tests need
// only ask for empty. The null check matters because a std::string cannot be built from a null
// pointer.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Whether Qt's -platform option (also spelt --platform) is given with a value.
bool platformOption(int argc, char** argv) {
    // The last argument is left out because no value can follow it: for "gorlo -platform", argc is
    // 2, the loop ends before its first step and the answer is false.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") {
            return true;
        }
    }
    return false;
}

} // namespace

void choosePlatform(int argc, char** argv) {
    const SessionEnvironment session{.qtPlatform = variable("QT_QPA_PLATFORM"),
                                     .platformOption = platformOption(argc, argv),
                                     .sessionType = variable("XDG_SESSION_TYPE"),
                                     .currentDesktop = variable("XDG_CURRENT_DESKTOP"),
                                     .x11Display = variable("DISPLAY")};
    // A platform comes back only when QT_QPA_PLATFORM was read as empty, so the overwriting setenv
    // can replace nothing but a variable set to an empty value.
    if (const std::optional<std::string> platform = preferredPlatform(session)) {
        ::setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    }
}

} // namespace gorlo
