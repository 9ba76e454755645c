// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game as shipped, plus one thing only tests may do: fix the words the draws will yield
// (--word MOT, repeatable, in order).

#include "app/forms/game_windows.h"
#include "app/run_game.h"

#include <string>
#include <vector>

using namespace gorlo;

int main(int argc, char** argv) {
    std::vector<std::u16string> words;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--word" && i + 1 < argc) {
            const std::string word = argv[++i];
            words.emplace_back(word.begin(), word.end());
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = int(rest.size());
    rest.push_back(nullptr);
    return runGame(restCount, rest.data(), [&](GameWindows& windows) {
        for (const auto& word : words) {
            windows.Form1.game().draw().force(word);
        }
    });
}
