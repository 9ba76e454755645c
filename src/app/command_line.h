// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game takes no command line, except the two questions a desktop program is expected to answer:
// which version it is and how to start it. Everything else is left to Qt (-platform, -style, ...) or
// ignored.

#include <optional>
#include <ostream>

namespace gorlo {

// Answers --version or --help on standard output and returns the exit code; std::nullopt lets the
// game start.
std::optional<int> handleCommandLine(int argc, char** argv);

// The same, writing to `out`.
std::optional<int> handleCommandLine(int argc, char** argv, std::ostream& out);

} // namespace gorlo
