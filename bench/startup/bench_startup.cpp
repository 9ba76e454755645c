// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Time from starting the game to its first window mapped on the X server and to that window's first
// frame (its content drawn: the window shows more than one colour), and the game's peak resident
// memory once that window is up. Medians and ranges of several runs; with --floor, the bare
// Qt program of the game's shape (bench/floor) is started in turn with the game, and the ratios told.
// A PulseAudio server of the benchmark's own gives both an audio output.

#include "support/pulse_probe/pulse_probe.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long peakRssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// Processor time of all the program's threads so far, in milliseconds: unlike the wall-clock time, it
// hardly depends on what else the machine is doing.
double cpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') {
                continue;
            }
            std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
            double onCpuNs = 0;
            if (schedstat >> onCpuNs) {
                total += onCpuNs / 1e6;
            }
        }
        closedir(dir);
    }
    return total;
}

struct Run {
    double mapMs;
    double frameMs;
    double cpuMs;
    long rssKb;
};

// Whether the window, `width` x `height`, shows anything drawn yet: a mapped window that has not
// painted shows one colour (what the X server puts there), a painted dialog its text and controls.
bool painted(xcb_connection_t* x, xcb_window_t window, uint16_t width, uint16_t height) {
    auto* image = xcb_get_image_reply(
        x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u), nullptr);
    if (!image) {
        return false;
    }
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    const int count = xcb_get_image_data_length(image) / 4;
    const bool drawn = count > 0 && std::any_of(pixels, pixels + count, [&](uint32_t p) {
                           return (p & 0xffffff) != (pixels[0] & 0xffffff);
                       });
    std::free(image);
    return drawn;
}

bool measure(const char* program, Run& out) {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot open display\n");
        return false;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    bool mapped = false;
    xcb_window_t window = XCB_NONE;
    while (!mapped) {
        xcb_generic_event_t* event = xcb_wait_for_event(x);
        if (!event) {
            break;
        }
        mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        if (mapped) {
            window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        }
        std::free(event);
    }
    out.mapMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    out.cpuMs = cpuMs(pid);
    // The window's size is read once; only its content is polled.
    auto* geometry = mapped ? xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr) : nullptr;
    const auto frameDeadline = Clock::now() + std::chrono::seconds(5);
    while (geometry && !painted(x, window, geometry->width, geometry->height) &&
           Clock::now() < frameDeadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::free(geometry);
    out.frameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(
        std::chrono::milliseconds(500)); // let the dialog settle before reading memory
    out.rssKb = peakRssKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    return mapped;
}

struct Series {
    std::vector<double> times;
    std::vector<double> frames;
    std::vector<double> cpu;
    std::vector<long> rss;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double megabytes(long kb) {
    return double(kb) / 1024.0;
}

std::vector<double> inMegabytes(const std::vector<long>& kb) {
    std::vector<double> mb;
    for (const long k : kb) {
        mb.push_back(megabytes(k));
    }
    return mb;
}

void report(const char* name, const Series& series) {
    const auto [tMin, tMax] = std::minmax_element(series.times.begin(), series.times.end());
    const auto [fMin, fMax] = std::minmax_element(series.frames.begin(), series.frames.end());
    const std::vector<double> mb = inMegabytes(series.rss);
    const auto [mMin, mMax] = std::minmax_element(mb.begin(), mb.end());
    const auto [cMin, cMax] = std::minmax_element(series.cpu.begin(), series.cpu.end());
    std::printf(
        "%-6s start to first window mapped: median %6.1f ms (%.1f-%.1f), processor time %6.1f ms "
        "(%.1f-%.1f), to its first frame %6.1f ms (%.1f-%.1f)   peak RSS: median %5.1f MB (%.1f-%.1f)\n",
        name, median(series.times), *tMin, *tMax, median(series.cpu), *cMin, *cMax, median(series.frames),
        *fMin, *fMax, median(mb), *mMin, *mMax);
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string floorProgram;
    if (args.size() >= 2 && args[0] == "--floor") {
        floorProgram = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) {
        std::fprintf(stderr, "usage: bench_startup [--floor path/to/gorlo-floor] path/to/gorlo [runs]\n");
        return 2;
    }
    const std::string game = args[0];
    const int runs = args.size() > 1 ? std::atoi(args[1].c_str()) : 9;
    // Both programs open the default audio output at start-up, as on a player's desktop: a sound server
    // of the benchmark's own gives them one.
    gorlo::testkit::PulseServer sound;
    QString why;
    if (sound.start(&why)) {
        qputenv("PULSE_SERVER", sound.address().toUtf8());
    } else {
        std::printf("no sound server, the programs start without audio: %s\n", qPrintable(why));
    }
    std::printf("load average before: %s\n", loadAverage().c_str());
    // With a floor, the two programs take turns, so that a change in the machine's load falls on both.
    Series gameSeries, floorSeries;
    for (int i = 0; i < runs; ++i) {
        for (Series* series : {&gameSeries, &floorSeries}) {
            const std::string& program = series == &gameSeries ? game : floorProgram;
            if (program.empty()) {
                continue;
            }
            Run run{};
            if (!measure(program.c_str(), run)) {
                std::fprintf(stderr, "%s: no window was mapped\n", program.c_str());
                return 1;
            }
            series->times.push_back(run.mapMs);
            series->frames.push_back(run.frameMs);
            series->cpu.push_back(run.cpuMs);
            series->rss.push_back(run.rssKb);
        }
    }
    std::printf("load average after:  %s\n", loadAverage().c_str());
    report("game", gameSeries);
    if (floorProgram.empty()) {
        return 0;
    }
    report("floor", floorSeries);
    std::printf(
        "game / floor: start-up %.2fx (target <= 1.10x), processor time %.2fx, first frame %.2fx, peak RSS "
        "%+.1f MB (target <= +3 MB); %d alternating runs each\n",
        median(gameSeries.times) / median(floorSeries.times),
        median(gameSeries.cpu) / median(floorSeries.cpu),
        median(gameSeries.frames) / median(floorSeries.frames),
        median(inMegabytes(gameSeries.rss)) - median(inMegabytes(floorSeries.rss)), runs);
    return 0;
}
