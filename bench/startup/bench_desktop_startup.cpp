// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Time from starting the game to its start dialog shown, on three desktops in one run, taking turns:
// openbox on the X display this program runs on, and a headless GNOME Shell with the game on the Shell's
// Xwayland (the platform the game chooses itself in a GNOME session) and natively on Wayland
// (QT_QPA_PLATFORM=wayland). "Shown" is what the desktop itself reports: on X (openbox on Xvfb, mutter
// on Xwayland) the window manager lists the game's window and has mapped it; natively, the Shell lists
// it (org.gnome.Shell.Introspect) with a size and not hidden. Every run has the same private session bus
// and no sound server. Medians, ranges and the ratios to openbox are printed.

#include "support/gnome_shell/gnome_shell.h"
#include "support/x_window/x_desktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

using gorlo::testkit::GnomeShell;
using gorlo::testkit::ShellWindows;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int deadlineMs = 30000;

QString loadAverage() {
    QFile file("/proc/loadavg");
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

// What a window manager says of the game's windows on an X display: it lists them
// (_NET_CLIENT_LIST) and the X server shows them (viewable). openbox on the display this program runs
// on, or mutter on the Shell's Xwayland.
class XDesktop {
  public:
    // `display` null: DISPLAY's.
    explicit XDesktop(const char* display) : x_(display), events_(display) {
        // Woken by every window mapped or reparented and every property of the root (the client list).
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(events_.x, events_.root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(events_.x);
    }

    bool ok() const { return x_.ok() && events_.ok(); }
    bool managed() const { return x_.managed(); }

    bool shown(qint64 pid) const {
        for (const xcb_window_t window : clients()) {
            const QByteArray owner = x_.property(window, x_.atom("_NET_WM_PID"));
            if (owner.size() == 4 && *reinterpret_cast<const quint32*>(owner.constData()) == pid &&
                x_.viewable(window)) {
                return true;
            }
        }
        return false;
    }

    bool empty() const { return clients().empty(); }

    // Checks the condition each time the X server tells of a change, and every 20 ms.
    bool waitUntil(const std::function<bool()>& condition) {
        QDeadlineTimer deadline(deadlineMs);
        while (!condition()) {
            if (deadline.hasExpired()) {
                return false;
            }
            pollfd x{xcb_get_file_descriptor(events_.x), POLLIN, 0};
            ::poll(&x, 1, 20);
            while (xcb_generic_event_t* event = xcb_poll_for_event(events_.x)) {
                std::free(event);
            }
        }
        return true;
    }

  private:
    std::vector<xcb_window_t> clients() const {
        const QByteArray list = x_.property(x_.root(), x_.atom("_NET_CLIENT_LIST"));
        const auto* ids = reinterpret_cast<const xcb_window_t*>(list.constData());
        return std::vector<xcb_window_t>(ids, ids + list.size() / sizeof(xcb_window_t));
    }

    gorlo::testkit::XServer x_;
    gorlo::testkit::Connection events_;
};

// Checks the condition each time the Shell says its window list changed, and 5 ms after each answer
// otherwise: a window that goes from hidden to shown changes no list, and each question is a round trip
// to the Shell (some 15-30 ms on a loaded machine), which sets the precision of a native window's time.
bool waitOnShell(GnomeShell& shell, const std::function<bool()>& condition) {
    QDeadlineTimer deadline(deadlineMs);
    QTimer tick;
    tick.start(5);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        const int changes = shell.windowListChanges();
        QDeadlineTimer nextCheck(5);
        while (changes == shell.windowListChanges() && !nextCheck.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    return true;
}

enum ClientType : uint { waylandClient = 0, x11Client = 1 };

// The side of the Shell the game's window is on, once the Shell lists it.
std::optional<uint> clientType(GnomeShell& shell) {
    const ShellWindows windows = shell.windows();
    if (windows.isEmpty()) {
        return std::nullopt;
    }
    return windows.first().value("client-type").toUInt();
}

// On the Shell's Xwayland, as the player's GNOME session starts the game: mutter lists the window on the
// X server and maps it there when it shows it (the Shell lists an X11 window a moment earlier, when
// mutter takes it in).
std::optional<QString> shownOnXwayland(GnomeShell& shell, XDesktop& xwayland, qint64 pid) {
    if (xwayland.waitUntil([&] { return xwayland.shown(pid); }) && clientType(shell) == x11Client) {
        return std::nullopt;
    }
    return clientType(shell) == waylandClient ? "the game chose native Wayland in a GNOME session"
                                              : "the start dialog did not come up";
}

// Natively on Wayland: the Shell lists the window, not hidden, with a size (a Wayland window has none
// until its first picture comes).
std::optional<QString> shownNatively(GnomeShell& shell) {
    const bool up = waitOnShell(shell, [&] {
        for (const QVariantMap& window : shell.windows()) {
            if (!window.value("is-hidden").toBool() && window.value("width").toUInt() > 0 &&
                window.value("height").toUInt() > 0) {
                return true;
            }
        }
        return false;
    });
    if (!up) {
        return "the start dialog did not come up";
    }
    if (clientType(shell) != waylandClient) {
        return "QT_QPA_PLATFORM=wayland left the game on X11";
    }
    return std::nullopt;
}

struct Desktop {
    const char* name;
    QProcessEnvironment environment;
    // Waits for the start dialog of this process on screen; what went wrong, if anything.
    std::function<std::optional<QString>(const QProcess&)> waitShown;
    // Waits until no window of an earlier run is left.
    std::function<bool()> waitEmpty;
    // Ends the game once its start dialog is shown (the time is taken already).
    std::function<void(QProcess&)> close;
    std::vector<double> ms;
};

// GNOME Shell 43 may die of an X error (BadWindow, from its own GDK connection to Xwayland) when a
// client is killed the moment its window shows: the game is closed as a player closes it instead, once
// the Shell has given its window the keyboard.
void closeOnShell(GnomeShell& shell) {
    waitOnShell(shell, [&] {
        const ShellWindows windows = shell.windows();
        return !windows.isEmpty() && windows.first().value("has-focus").toBool();
    });
    shell.closeFocusedWindow();
}

// One start of the game to its start dialog, in milliseconds; then the game is ended.
std::optional<double> startOnce(const QString& program, Desktop& desktop, QString* problem) {
    if (!desktop.waitEmpty()) {
        *problem = "a window of the last run stayed";
        return std::nullopt;
    }
    QProcess game;
    game.setProcessEnvironment(desktop.environment);
    game.setProcessChannelMode(QProcess::MergedChannels);
    const auto start = Clock::now();
    game.start(program, {});
    if (!game.waitForStarted()) {
        *problem = "the game did not start: " + game.errorString();
        return std::nullopt;
    }
    const std::optional<QString> failed = desktop.waitShown(game);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!failed) {
        desktop.close(game);
    }
    if (!game.waitForFinished(10000)) {
        game.terminate();
        if (!game.waitForFinished(10000)) {
            game.kill();
            game.waitForFinished();
        }
    }
    if (failed) {
        *problem = *failed + "; the game printed: " + QString::fromLocal8Bit(game.readAll());
        return std::nullopt;
    }
    return ms;
}

struct Summary {
    double median, min, max;
};

Summary summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    return {n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2, ms.front(), ms.back()};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2 || qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr,
                     "usage: tests/support/run-under-xvfb.sh bench_desktop_startup path/to/gorlo [runs]\n"
                     "(openbox takes the X display it is given; GNOME Shell runs headless)\n");
        return 2;
    }
    const QString program = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    const QString loadBefore = loadAverage();

    // openbox on this program's display.
    XDesktop onXvfb(nullptr);
    QProcess openbox;
    openbox.setStandardOutputFile(QProcess::nullDevice());
    openbox.setStandardErrorFile(QProcess::nullDevice());
    openbox.start("openbox", {"--sm-disable"});
    if (!onXvfb.ok() || !openbox.waitForStarted() || !onXvfb.waitUntil([&] { return onXvfb.managed(); })) {
        std::fprintf(stderr, "openbox did not take the display\n");
        return 1;
    }
    GnomeShell shell;
    QString problem;
    if (shell.start(&problem) != GnomeShell::Start::up) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    // The Shell's Xwayland lets in the holders of its authority file only.
    const QByteArray ownAuthority = qgetenv("XAUTHORITY");
    qputenv("XAUTHORITY", QFile::encodeName(shell.xAuthority()));
    XDesktop onXwayland(qPrintable(shell.xDisplay()));
    ownAuthority.isNull() ? qunsetenv("XAUTHORITY") : qputenv("XAUTHORITY", ownAuthority);
    if (!onXwayland.ok()) {
        std::fprintf(stderr, "cannot connect to the Shell's Xwayland %s\n", qPrintable(shell.xDisplay()));
        return 1;
    }

    QTemporaryDir runtime;
    QProcessEnvironment onOpenbox = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP"}) {
        onOpenbox.remove(name);
    }
    onOpenbox.insert("XDG_SESSION_TYPE", "x11");
    onOpenbox.insert("XDG_RUNTIME_DIR", runtime.path());
    onOpenbox.insert("DBUS_SESSION_BUS_ADDRESS", shell.busAddress());
    QProcessEnvironment onGnome = shell.sessionEnvironment(runtime.path());
    QProcessEnvironment onGnomeNative = onGnome;
    onGnomeNative.insert("QT_QPA_PLATFORM", "wayland");
    for (QProcessEnvironment* environment : {&onOpenbox, &onGnome, &onGnomeNative}) {
        environment->insert("PULSE_SERVER", "unix:/nonexistent/gorlo-no-sound");
    }

    auto shellEmpty = [&] { return waitOnShell(shell, [&] { return shell.windows().isEmpty(); }); };
    auto closeOnGnome = [&](QProcess&) { closeOnShell(shell); };
    std::vector<Desktop> desktops{
        {"openbox (Xvfb)",
         onOpenbox,
         [&](const QProcess& game) -> std::optional<QString> {
             if (onXvfb.waitUntil([&] { return onXvfb.shown(game.processId()); })) {
                 return std::nullopt;
             }
             return "the start dialog did not come up";
         },
         [&] { return onXvfb.waitUntil([&] { return onXvfb.empty(); }); },
         [](QProcess& game) { game.terminate(); },
         {}},
        {"GNOME Shell, Xwayland (game's choice)",
         onGnome,
         [&](const QProcess& game) { return shownOnXwayland(shell, onXwayland, game.processId()); },
         shellEmpty,
         closeOnGnome,
         {}},
        {"GNOME Shell, native Wayland",
         onGnomeNative,
         [&](const QProcess&) { return shownNatively(shell); },
         shellEmpty,
         closeOnGnome,
         {}},
    };

    // One start on each desktop first, not counted: the first start fills the caches for the rest.
    // Then rounds, each beginning with the next desktop, so that none always goes first.
    for (int round = -1; round < runs; ++round) {
        for (size_t turn = 0; turn < desktops.size(); ++turn) {
            Desktop& desktop = desktops[(turn + size_t(std::max(round, 0))) % desktops.size()];
            const std::optional<double> ms = startOnce(program, desktop, &problem);
            if (!ms) {
                std::fprintf(stderr, "%s, run %d: %s\n", desktop.name, round + 1, qPrintable(problem));
                if (!shell.running()) {
                    std::fprintf(stderr, "GNOME Shell ended:\n%s\n", qPrintable(shell.logTail()));
                }
                return 1;
            }
            if (round >= 0) {
                desktop.ms.push_back(*ms);
            }
        }
    }

    std::printf("start -> start dialog shown, as each desktop reports it: %d runs each, taking turns\n",
                runs);
    std::printf("load average %s before, %s after (%d processors)\n", qPrintable(loadBefore),
                qPrintable(loadAverage()), QThread::idealThreadCount());
    std::printf("%-40s %10s %10s %10s %12s\n", "desktop", "median ms", "min ms", "max ms", "vs openbox");
    const double openboxMedian = summarise(desktops.front().ms).median;
    for (const Desktop& desktop : desktops) {
        const Summary s = summarise(desktop.ms);
        std::printf("%-40s %10.1f %10.1f %10.1f %11.2fx\n", desktop.name, s.median, s.min, s.max,
                    s.median / openboxMedian);
    }
    openbox.terminate();
    openbox.waitForFinished();
    return 0;
}
