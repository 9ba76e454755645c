// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Two numbers about the sound cues, against their targets:
//  - latency: from starting a cue to its first audible sample in a PulseAudio null sink (< 50 ms),
//    first for the very first cue of the process, then over repeated cues;
//  - cost: the time start() takes on the game's thread (< 1 ms).
// Starts its own PulseAudio server, as the real-audio test does. Run by hand:
//   build-sound/bench-sound/bench_cue_player [repeats]

#include "cues/audio_cue_player.h"
#include "support/pulse_probe/pulse_probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace gorlo;
using namespace gorlo::testkit;

using gorlo::Cue;

namespace {

constexpr double latencyTargetMs = 50;
constexpr double costTargetMs = 1;

struct Summary {
    double median = 0, worst = 0;
};

Summary summarise(std::vector<double> values) {
    if (values.empty())
        return {};
    std::ranges::sort(values);
    return {values[values.size() / 2], values.back()};
}

void report(const char* what, Summary s, double target) {
    std::printf("%-38s median %8.3f ms (%.3fx target)   worst %8.3f ms (%.3fx target)\n", what, s.median,
                s.median / target, s.worst, s.worst / target);
}

// Starts a cue on silence and returns how long until it is heard, in milliseconds; -1 if never.
double latencyOf(AudioCuePlayer& player, MonitorRecorder& recorder, Cue cue, std::vector<double>* costs) {
    if (!recorder.waitUntil([&] { return recorder.silentFor(200); }, 15000))
        return -1;
    const qint64 from = recorder.frames();
    QElapsedTimer cost;
    const qint64 startedNs = recorder.nowNs();
    cost.start();
    player.start(cue);
    const qint64 costNs = cost.nsecsElapsed();
    if (costs)
        costs->push_back(costNs / 1e6);
    qint64 heard = -1;
    if (!recorder.waitUntil([&] { return (heard = recorder.firstAudibleFrame(from)) >= 0; }, 5000))
        return -1;
    return (recorder.captureNs(heard) - startedNs) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    PulseServer server;
    MonitorRecorder recorder;
    QString why;
    if (!server.start(&why) || !recorder.start(server.address(), &why)) {
        std::fprintf(stderr, "bench_cue_player: %s\n", qPrintable(why));
        return 1;
    }
    qputenv("PULSE_SERVER", server.address().toUtf8());

    QElapsedTimer construction;
    construction.start();
    auto player = std::make_unique<AudioCuePlayer>();
    const double constructionMs = construction.nsecsElapsed() / 1e6;
    player->settle();
    std::printf("player built in %.1f ms (decoding the four sounds, finding the output)\n", constructionMs);

    const double first = latencyOf(*player, recorder, Cue::faute, nullptr);
    std::printf("%-38s %8.3f ms (%.3fx target)\n", "latency, first cue of the process", first,
                first / latencyTargetMs);

    std::vector<double> latencies, costs;
    int missed = 0;
    for (int i = 0; i < repeats; ++i) {
        const double ms = latencyOf(*player, recorder, i % 2 ? Cue::sonok : Cue::faute, &costs);
        if (ms < 0)
            ++missed;
        else
            latencies.push_back(ms);
    }
    report("latency, cue started on silence", summarise(latencies), latencyTargetMs);

    // Cues in a burst, as a word with a letter in many places gives them, each cutting off the last.
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer cost;
        cost.start();
        player->start(allCues[std::size_t(i) % allCues.size()]);
        costs.push_back(cost.nsecsElapsed() / 1e6);
    }
    player->settle();
    report("cost of start() on the game's thread", summarise(costs), costTargetMs);

    player.reset();
    std::printf("%d of %d cues never heard\n", missed, repeats);
    return missed == 0 && first >= 0 ? 0 : 1;
}
