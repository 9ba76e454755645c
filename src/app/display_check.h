#pragma once
// Qt's X11 platform aborts the whole program, core dump and all, when it cannot reach the display.
// The game looks first, so that it can say so in one line and leave with an error status instead.

#include <optional>
#include <string>

// When Qt would start on X11 and its display cannot be opened: the line to tell the user. Otherwise
// nothing, and Qt is left to start as it will.
std::optional<std::string> unreachableDisplay(int argc, char** argv);
