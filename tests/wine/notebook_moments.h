// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The games that both builds play for the notebook's pictures: the Linux build offscreen on virtual
// time, the Windows build under Wine with real keys. Each moment is the keys typed since the last one
// and the picture the notebook must show once they are drawn (tests/wine/golden/<picture>.png).

#include <string>
#include <vector>

namespace gorlo::testkit {

struct NotebookMoment {
    std::string keys;
    std::string picture;
};

struct PicturedGame {
    std::string name;
    std::string word;
    std::vector<NotebookMoment> moments;
};

inline const std::vector<PicturedGame>& picturedGames() {
    static const std::vector<PicturedGame> games = {
        {"won", "MOT", {{"", "mot-dashes"}, {"m", "mot-right-m"}, {"z", "mot-wrong-z"}, {"ot", "mot-won"}}},
        // Seven wrong letters hang the little man.
        {"lost", "MOT", {{"", "mot-dashes"}, {"abcdefg", "mot-lost"}}},
    };
    return games;
}

} // namespace gorlo::testkit
