// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The storm of real keys and clicks that the game's real window must live through: its plan, drawn
// from a seed, and its run, with a window manager's ping after every burst. Shared by the real-window
// storm test and its benchmark.

#include "support/game_session/game_session.h"

#include <QStringList>

#include <cstdint>
#include <random>
#include <vector>

namespace gorlo::testkit {

inline constexpr int windowStormLength = 2'000;

// The storm as xdotool commands, in bursts of up to forty events sent by one xdotool run each.
//
// Every input waits its turn and every drawing takes its real time, so each new game the storm starts
// adds seconds of drawing to play out afterwards: the few events that can start one (F2, a click on
// "Nouveau jeu", a menu) are counted out, the thousands of others only type and click.
class WindowStormPlan {
  public:
    WindowStormPlan(std::uint64_t seed, quint32 window, int menuHeight);

    bool done() const { return sent_ >= int(events_.size()); }
    // The next burst's commands and how many events they hold.
    QStringList nextBurst(int* events);

  private:
    struct Event {
        QString key;       // an xdotool key name, or empty for a click
        QStringList click; // the xdotool commands of a click
    };
    enum Place { plainClick, onLabel3, onMenuBar };

    int below(int n) { return int(engine_() % std::uint64_t(n)); }
    QString key();
    QStringList click(Place place);

    std::mt19937_64 engine_;
    QString window_;
    int menuHeight_;
    std::vector<Event> events_;
    int sent_ = 0;
};

struct WindowStormRun {
    int events = 0;
    std::vector<qint64> pingsNs; // the round trip of every ping, in order
    QString failure;             // what went wrong, if anything
};

// Sends the whole storm to the game's main window, a burst at a time, and pings the window after each
// burst; stops at the first ping left unanswered for `probeDeadlineMs`, or when the game dies.
WindowStormRun runWindowStorm(GameSession& game, std::uint64_t seed, int probeDeadlineMs);

} // namespace gorlo::testkit
