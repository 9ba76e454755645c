// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The games that both builds play for the notebook's pictures: the Linux build offscreen on virtual
// time (tests/player), the Windows build under Wine with real keys (tests/clients/wine). Each moment is
// the keys typed since the last one and the picture the notebook must show once they are drawn
// (golden/<picture>.png beside this file).

#include <QImage>
#include <QMetaType>
#include <QTest>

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

Q_DECLARE_METATYPE(gorlo::testkit::PicturedGame)

namespace gorlo::testkit {

// A data-driven test's rows: one per pictured game, in a column "game".
inline void addPicturedGameRows() {
    QTest::addColumn<PicturedGame>("game");
    for (const PicturedGame& game : picturedGames()) {
        QTest::newRow(game.name.c_str()) << game;
    }
}

// Pixels that differ, or -1 when the sizes do.
inline qint64 differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return count;
}

} // namespace gorlo::testkit
