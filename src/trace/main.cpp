// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// gorlo-trace: runs a script of game events headless and prints every pen operation they make.
#include "trace/trace_runner.h"

#include <fstream>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc > 2) {
        std::cerr << "usage: gorlo-trace [SCRIPT | -]\n";
        return 1;
    }
    const std::string_view path = argc == 2 ? argv[1] : "-";
    if (path == "-") {
        return gorlo::trace::runScript(std::cin, std::cout, std::cerr);
    }
    std::ifstream file{std::string(path)};
    if (!file) {
        std::cerr << "gorlo-trace: cannot open " << path << '\n';
        return 1;
    }
    return gorlo::trace::runScript(file, std::cout, std::cerr);
}
