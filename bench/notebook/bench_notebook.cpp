// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How closely the notebook keeps to a script's pauses in a real window: wall time / sum of pauses,
// for the gallows (1056 one-pixel strokes with a 2 ms pause each) and for letters (80 ms pauses).

#include "core/alphabet.h"
#include "player/notebook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace gorlo;

namespace {

// Builds two pen scripts, plays each five times in a visible notebook and prints the median and
// worst of wall time over summed pauses. A ratio of 1 means that drawing added nothing to the
// pauses. The sum is the divisor, so a script needs at least one pause above zero.
PenScript gallowsSized() {
    Pen pen;
    pen.positionner(10, 20);
    pen.deplacement(10, 20, 3);
    for (int i = 0; i < 1056; ++i) {
        // Rows hold 400 points and lie 100 pixels apart: i = 1055 gives x = 10 + 255 = 265 and y =
        // 20 + 200 = 220.
        const int x = 10 + i % 400, y = 20 + (i / 400) * 100;
        pen.deplacement(x, y, 3);
        pen.delai(2);
    }
    return pen.take();
}

PenScript letterSized() {
    Pen pen;
    int x = 300;
    for (char16_t letter : std::u16string(u"BRAVO")) {
        ecrirelettre(pen, letter, x, 270, 5);
        pen.delai(80);
        x += 80;
    }
    return pen.take();
}

qint64 pausesMs(const PenScript& script) {
    qint64 sum = 0;
    for (const PenOp& op : script) {
        if (op.kind == OpKind::Pause) {
            // A pause operation carries its milliseconds in x.
            sum += op.x;
        }
    }
    return sum;
}

double ratio(Notebook& notebook, const PenScript& script) {
    QEventLoop loop;
    QObject::connect(&notebook, &Notebook::finished, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    notebook.play(script);
    // If the script is already over when play() returns, the quit has come too early to count, and
    // exec() would wait forever.
    if (notebook.isPlaying()) {
        loop.exec();
    }
    return double(wall.nsecsElapsed()) / 1e6 / double(pausesMs(script));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Five runs give index 2, the true middle; an even count would give the upper of the two. The
    // list must not be empty.
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Notebook notebook;
    notebook.resize(1092, 505);
    notebook.show();
    // Runs the event loop for 300 ms so that the window's first events are handled before timing
    // begins.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();

    const struct {
        const char* name;
        PenScript script;
    } cases[] = {{"gallows-sized (2 ms pauses)", gallowsSized()}, {"letters (80 ms pauses)", letterSized()}};
    for (const auto& c : cases) {
        std::vector<double> runs;
        for (int i = 0; i < 5; ++i) {
            runs.push_back(ratio(notebook, c.script));
        }
        std::printf("%-28s pauses %5lld ms  wall/pauses median %.4f  (worst %.4f)  target <= 1.01\n", c.name,
                    static_cast<long long>(pausesMs(c.script)), median(runs),
                    *std::max_element(runs.begin(), runs.end()));
    }
    return 0;
}
