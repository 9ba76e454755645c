// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real game under the real-window storm: how fast its window answers a window manager's ping
// after every burst of keys and clicks, and while it plays out what the storm left queued. Target:
// every answer within 100 ms. Run under X, e.g. tests/support/run-under-xvfb.sh.

#include "support/game_session/window_storm.h"
#include "support/game_session/x_window_probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace gorlo;

namespace {

constexpr std::uint64_t seed = 5;
constexpr int probeDeadlineMs = 5'000;
constexpr double targetMs = 100;
// How long the queued drawings are probed after the storm, and how often.
constexpr int afterStormMs = 15'000;
constexpr int afterStormEveryMs = 50;

void report(const char* what, std::vector<qint64> pings) {
    if (pings.empty()) {
        return;
    }
    std::sort(pings.begin(), pings.end());
    const double median = pings[pings.size() / 2] / 1e6;
    const double slowest = pings.back() / 1e6;
    std::printf("%s: %zu pings, median %.2f ms, slowest %.2f ms: ratio %.3f  target <= 1 (%.0f ms)\n", what,
                pings.size(), median, slowest, slowest / targetMs, targetMs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testkit::GameSession game;
    QStringList words;
    for (int k = 0; k < 400; ++k) {
        words << "MOT";
    }
    if (!game.start(words)) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    if (const QString problem = game.playFromDialog(30'000); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    const testkit::WindowStormRun run = testkit::runWindowStorm(game, seed, probeDeadlineMs);
    if (!run.failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(run.failure));
        return 1;
    }
    std::printf("storm: %d real keys and clicks in %.1f s\n", run.events, clock.elapsed() / 1e3);
    report("during the storm", run.pingsNs);

    std::vector<qint64> after;
    clock.restart();
    while (clock.elapsed() < afterStormMs) {
        const qint64 ping = testkit::ping(game.mainWindow(), probeDeadlineMs);
        if (ping < 0) {
            std::fprintf(stderr, "no answer to a ping while the queued drawings played\n");
            return 1;
        }
        after.push_back(ping);
        QThread::msleep(afterStormEveryMs);
    }
    report("while the queued drawings play", after);
    return 0;
}
