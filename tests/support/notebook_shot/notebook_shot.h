// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the notebook off a screenshot of a compositor's screen, as the real-client tests of Wayland
// desktops do (tests/clients/gnome, kwin, sway): how much ink an area holds, where the word's letters
// are written, and a screenshot kept for the one who reads a failure.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace gorlo::testkit::notebook_shot {

// The game's black pen, whatever the compositor's colour handling made of it.
inline bool ink(QColor c) {
    return c.red() < 80 && c.green() < 80 && c.blue() < 80;
}

// Inked pixels in `area`, in notebook coordinates, the notebook's corner at `notebook` on the shot.
inline int inkIn(const QImage& shot, QPoint notebook, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint at = notebook + QPoint(x, y);
            count += shot.rect().contains(at) && ink(shot.pixelColor(at));
        }
    }
    return count;
}

// The shot saved in the temporary folder as `<name>.png`; its path.
inline QString keepShot(const QImage& shot, const QString& name) {
    const QString path = QDir::temp().filePath(name + QStringLiteral(".png"));
    shot.save(path);
    return path;
}

// The cell of the k-th letter of the word (from 1), above its dash.
inline QRect letterCell(int k) {
    return QRect(300 + 80 * (k - 1) + 5, 400, 50, 70);
}

} // namespace gorlo::testkit::notebook_shot
