// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game lost on a 10-letter word, played in a real window: wall time against the sum of its
// pauses, and the time from a key press to its first stroke on screen.

#include "player/notebook.h"
#include "support/app_kit/test_game.h"
#include "support/core_kit/core_game.h"
#include "support/core_kit/script_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace gorlo;

namespace {

const char16_t* const word = u"TELEVISION";
const char wrongLetters[] = "abcdfgh";

// The pauses of the same game, from the core alone.
qint64 pausesOfTheGame() {
    Pen pen;
    Game game = testkit::startedGame({word}, &pen);
    for (const char* c = wrongLetters; *c; ++c) {
        game.CaracEntrer(pen, char16_t(*c));
    }
    return testkit::pauseSum(pen.script());
}

void waitUntilIdle(Dispatcher& dispatcher) {
    QEventLoop loop;
    QObject::connect(&dispatcher, &Dispatcher::idle, &loop, &QEventLoop::quit);
    if (dispatcher.busy()) {
        loop.exec();
    }
}

// Notes the first paint of the notebook after it is armed.
class FirstPaint : public QObject {
  public:
    QElapsedTimer* clock = nullptr;
    qint64 armedAt = -1;
    qint64 paintedAt = -1;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && armedAt >= 0 && paintedAt < 0) {
            paintedAt = clock->nsecsElapsed();
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const qint64 pauses = pausesOfTheGame();

    testkit::TestGame game(testkit::Clock::real);
    GameWindows& w = game.w;
    game.forceWords({word});
    game.start();
    game.holdTimer(); // the bench gives the first tick itself
    if (!QTest::qWaitForWindowExposed(&w.Form1)) {
        std::fprintf(stderr, "the main window did not come up\n");
        return 1;
    }

    QElapsedTimer wall;
    wall.start();
    w.Form1.Timer1Timer();
    for (const char* c = wrongLetters; *c; ++c) {
        QTest::keyClick(&w.Form1, *c);
    }
    waitUntilIdle(w.Form1.dispatcher());
    const double ratio = double(wall.nsecsElapsed()) / 1e6 / double(pauses);
    std::printf("lost game on %s: pauses %lld ms, wall/pauses %.4f  target <= 1.01\n", "TELEVISION",
                static_cast<long long>(pauses), ratio);

    // Key press to first stroke: a new game, then single wrong letters typed while nothing plays.
    w.Form1.Nouveaujeu1Click();
    waitUntilIdle(w.Form1.dispatcher());
    FirstPaint watch;
    QElapsedTimer clock;
    clock.start();
    watch.clock = &clock;
    w.Form1.CAHIER()->installEventFilter(&watch);
    std::vector<double> latencies;
    for (const char* c = "abcdfg"; *c; ++c) {
        watch.paintedAt = -1;
        watch.armedAt = clock.nsecsElapsed();
        QTest::keyClick(&w.Form1, *c);
        // With a screen reader listening, Qt hands each key to the accessibility bus first and gets
        // it back later: wait for its stroke, then for the end of its drawing.
        if (!QTest::qWaitFor([&] { return watch.paintedAt >= 0; }, 5000)) {
            std::fprintf(stderr, "the key %c drew nothing\n", *c);
            return 1;
        }
        waitUntilIdle(w.Form1.dispatcher());
        latencies.push_back(double(watch.paintedAt - watch.armedAt) / 1e6);
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("key press to first stroke on screen: median %.3f ms, worst %.3f ms  target < 16 ms\n",
                latencies[latencies.size() / 2], latencies.back());
    return 0;
}
