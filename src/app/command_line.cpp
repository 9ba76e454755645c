// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "app/version.h"

#include <iostream>
#include <string_view>

namespace gorlo {

namespace {

// Ends with its own newline, so it is written out as it stands.
constexpr std::string_view usage =
    "Usage : gorlo [--version | --help]\n"
    "\n"
    "Le jeu du Gorlo : trouvez le mot caché avant que le bonhomme soit pendu.\n"
    "The Gorlo game: find the hidden word before the little man is hanged.\n"
    "\n"
    "  --version   affiche la version du jeu / print the game's version\n"
    "  --help      affiche cette aide / print this help\n"
    "\n"
    "Le jeu ne prend pas d'autre argument ; les autres sont ignorés.\n"
    "The game takes no other argument; any other is ignored.\n";

} // namespace

std::optional<int> handleCommandLine(int argc, char** argv) {
    return handleCommandLine(argc, argv, std::cout);
}

std::optional<int> handleCommandLine(int argc, char** argv, std::ostream& out) {
    // The first of the two options wins, wherever it stands among Qt's own arguments.
    for (int i = 1; i < argc; ++i) {
        // The view makes == compare characters, where two bare pointers would compare addresses.
        // The match is exact: "-version" or "--version=1" is passed over.
        const std::string_view argument = argv[i];
        if (argument == "--version") {
            // GORLO_VERSION has to be a string literal, since it is joined to its neighbours at
            // compile time.
            out << "gorlo " GORLO_VERSION "\n";
            // An optional holding 0 still tests true: callers must ask whether there is a value,
            // not whether it is non-zero.
            return 0;
        }
        if (argument == "--help") {
            out << usage;
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace gorlo
