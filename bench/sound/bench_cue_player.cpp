// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Two numbers about the sound cues, against their targets:
//  - latency: from starting a cue to its first audible sample in a null sink (< 50 ms), first for
//    the very first cue of the process, started as a game's first cue comes at the earliest (a second
//    after "Jouer" readies the voices: the first tick), then over repeated cues;
//  - cost: the time start() takes on the game's thread (< 1 ms).
// Measured under plain PulseAudio and under PipeWire (with WirePlumber and pipewire-pulse), side by
// side in one run: each in a process of its own, as Qt's audio back end stays with the first server
// it meets, each server started privately as the real-audio tests do. Run by hand:
//   build/bench/sound/bench_cue_player [repeats]

#include "cues/audio_cue_player.h"
#include "support/pulse_probe/pipewire_server.h"
#include "support/pulse_probe/pulse_probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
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

// One server's numbers, measured in this process; the last line sums them up for the parent.
int measure(SoundServer& server, int repeats) {
    MonitorRecorder recorder;
    QString why;
    if (!server.start(&why) || !recorder.start(server.address(), &why)) {
        std::fprintf(stderr, "bench_cue_player: %s: %s\n", qPrintable(server.name()), qPrintable(why));
        return 1;
    }
    qputenv("PULSE_SERVER", server.address().toUtf8());
    std::printf("--- %s\n", qPrintable(server.name()));

    QElapsedTimer construction;
    construction.start();
    auto player = std::make_unique<AudioCuePlayer>();
    const double constructionMs = construction.nsecsElapsed() / 1e6;
    // What "Jouer" asks of the player, a second before the first tick can draw anything.
    QElapsedTimer preparation;
    preparation.start();
    player->prepare();
    player->settle();
    const double preparationMs = preparation.nsecsElapsed() / 1e6;
    std::printf("player built in %.1f ms (finding the output); its voices in %.1f ms (the sounds read and "
                "converted, the output opened)\n",
                constructionMs, preparationMs);

    // The first tick, a second after "Jouer": a game's first letter comes later still, once the gallows
    // and the dashes are drawn.
    std::this_thread::sleep_for(std::chrono::seconds(1));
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
    const Summary onSilence = summarise(latencies);
    report("latency, cue started on silence", onSilence, latencyTargetMs);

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
    std::printf("summary %.3f %.3f %.3f %d\n", first, onSilence.median, onSilence.worst, missed);
    std::fflush(stdout);
    return missed == 0 && first >= 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int repeats = args.size() > 1 && !args[1].startsWith("--") ? std::max(1, args[1].toInt()) : 20;
    if (args.contains(QStringLiteral("--pulseaudio"))) {
        PulseServer server;
        return measure(server, repeats);
    }
    if (args.contains(QStringLiteral("--pipewire"))) {
        PipeWireServer server;
        return measure(server, repeats);
    }

    struct Row {
        QString server;
        double first = -1, median = -1, worst = -1;
        int missed = -1;
    };
    std::vector<Row> rows;
    int status = 0;
    for (const QString& server : {QStringLiteral("pulseaudio"), QStringLiteral("pipewire")}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(app.applicationFilePath(), {QString::number(repeats), QStringLiteral("--") + server});
        child.waitForFinished(-1);
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        std::fputs(qPrintable(out), stdout);
        Row row{server};
        for (const QString& line : out.split('\n')) {
            const QStringList f = line.split(' ');
            if (f.size() == 5 && f[0] == QStringLiteral("summary"))
                row = {server, f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toInt()};
        }
        rows.push_back(row);
        status |= child.exitCode() != 0 || child.exitStatus() != QProcess::NormalExit;
    }
    std::printf("\nkey -> onset, side by side      first cue   median   worst    never heard\n");
    for (const Row& r : rows)
        std::printf("%-30s %8.1f ms %6.1f ms %6.1f ms %4d\n", qPrintable(r.server), r.first, r.median,
                    r.worst, r.missed);
    if (rows.size() == 2 && rows[0].median > 0)
        std::printf("PipeWire / PulseAudio, median: %.2fx (target: at most 1.5x)\n",
                    rows[1].median / rows[0].median);
    return status;
}
