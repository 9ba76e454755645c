// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game in virtual time, offscreen: how many events the dispatcher and the core get through per
// second in the input storm, and how much memory a thousand complete games leave behind compared
// with one (peak resident set, target: no more than 5 % above).

#include "support/reliability/heap_in_use.h"
#include "support/reliability/long_play.h"
#include "support/reliability/offscreen_noise.h"
#include "support/reliability/storm_run.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace gorlo;
using namespace gorlo::testkit;

namespace {

constexpr int games = 1000;
constexpr std::uint64_t seed = 1000;
constexpr std::size_t stormLength = 20'000;
constexpr double peakRatioTarget = 1.05;
// A fast typist, for scale: the game must keep far ahead of any player.
constexpr double typistEventsPerSecond = 20;

double mebibytes(std::size_t bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    dropOffscreenRaiseWarnings();

    // The long play first, so that its peaks are its own.
    LongPlay play(seed);
    QElapsedTimer clock;
    clock.start();
    QString fault = play.playOneGame();
    const std::size_t peakAfterOne = peakResidentBytes();
    const std::size_t heapAfterOne = heapInUse();
    for (int game = 2; game <= games && fault.isEmpty(); ++game) {
        fault = play.playOneGame();
    }
    const double longPlaySeconds = clock.nsecsElapsed() / 1e9;
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "long play stopped: %s\n", qPrintable(fault));
        return 1;
    }
    const std::size_t peakAfterAll = peakResidentBytes();
    const std::size_t heapAfterAll = heapInUse();
    const double peakRatio = double(peakAfterAll) / double(peakAfterOne);
    std::printf("long play: %d games (%zu won, %zu lost), %zu handlers in %.1f s: %.0f handlers/s\n", games,
                play.wins(), play.losses(), play.handlers(), longPlaySeconds,
                play.handlers() / longPlaySeconds);
    std::printf("peak RSS after 1 game %.1f MiB, after %d games %.1f MiB: ratio %.3f  target <= %.2f\n",
                mebibytes(peakAfterOne), games, mebibytes(peakAfterAll), peakRatio, peakRatioTarget);
    std::printf("heap in use after 1 game %zu bytes, after %d games %zu bytes: %+lld bytes\n", heapAfterOne,
                games, heapAfterAll,
                static_cast<long long>(heapAfterAll) - static_cast<long long>(heapAfterOne));

    const std::vector<StormEvent> events = makeStorm(seed, stormLength);
    clock.restart();
    const StormOutcome storm = playStorm(events, seed);
    const double stormSeconds = clock.nsecsElapsed() / 1e9;
    if (storm.failure) {
        std::fprintf(stderr, "the storm broke a rule: %s\n", qPrintable(storm.failure->rule));
        return 1;
    }
    const double eventsPerSecond = stormLength / stormSeconds;
    std::printf("input storm: %zu events, %zu handlers in %.2f s: %.0f events/s, %.0f handlers/s "
                "(every handler checked), %.0f times a fast typist\n",
                stormLength, storm.handlers, stormSeconds, eventsPerSecond, storm.handlers / stormSeconds,
                eventsPerSecond / typistEventsPerSecond);
    return peakRatio <= peakRatioTarget ? 0 : 2;
}
