// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/display_check.h"

namespace gorlo {

// Only Qt's X11 platform aborts on a display it cannot reach; elsewhere Qt says so itself.
std::optional<std::string> unreachableDisplay(int, char**) {
    return std::nullopt;
}

} // namespace gorlo
