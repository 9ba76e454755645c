// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt aborts the whole program, core dump and all, when it cannot reach the display. The game looks
// first, on X11 and on Wayland, so that it can say so in one line and leave with an error status.

#include <optional>
#include <string>

namespace gorlo {

// When Qt would start on X11 or Wayland and none of the displays it would try can be reached: the line
// to tell the user. Otherwise nothing, and Qt is left to start as it will.
std::optional<std::string> unreachableDisplay(int argc, char** argv);

} // namespace gorlo
