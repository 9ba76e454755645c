// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_session/window_storm.h"

#include "support/game_session/x_window_probe.h"
#include "support/x_window/x_window_driver.h"

namespace gorlo::testkit {

namespace {

constexpr int clientWidth = 1094, clientHeight = 560;
// No burst of keys or clicks needs longer to be sent than this, delays included.
constexpr int burstDeadlineMs = 60'000;

// Keys that are no letter of the game, F2 aside.
const QStringList otherKeys{"0",        "5",      "9",    "space",     "eacute",    "egrave",
                            "ccedilla", "agrave", "Tab",  "Return",    "BackSpace", "Escape",
                            "Delete",   "ctrl+a", "F1",   "F3",        "F5",        "F12",
                            "Left",     "Up",     "Home", "Page_Down", "Insert",    "shift"};
// The letters of the word every game of the storm is played on.
const QStringList wordLetters{"m", "o", "t", "M", "O", "T"};

} // namespace

WindowStormPlan::WindowStormPlan(std::uint64_t seed, quint32 window, int menuHeight)
    : engine_(seed), window_(QString::number(window)), menuHeight_(menuHeight) {
    for (int k = 0; k < windowStormLength; ++k) {
        events_.push_back(below(100) < 85 ? Event{key(), {}} : Event{{}, click(plainClick)});
    }
    for (const char* f2 : {"F2", "F2", "shift+F2", "ctrl+F2"}) {
        events_[std::size_t(below(windowStormLength))] = {QString::fromLatin1(f2), {}};
    }
    for (int k = 0; k < 3; ++k) {
        events_[std::size_t(below(windowStormLength))] = {{}, click(onLabel3)};
    }
    events_[std::size_t(below(windowStormLength))] = {{}, click(onMenuBar)};
}

QStringList WindowStormPlan::nextBurst(int* events) {
    const int size = std::min(1 + below(40), int(events_.size()) - sent_);
    // Four bursts in ten come as fast as the X server takes them; the others at a typist's pace.
    const QString delay = QString::number(below(10) < 4 ? 0 : 3 + below(12));
    QStringList commands;
    QStringList pendingKeys;
    const auto flushKeys = [&] {
        if (!pendingKeys.isEmpty()) {
            commands << "key"
                     << "--delay" << delay << pendingKeys;
            pendingKeys.clear();
        }
    };
    for (int k = 0; k < size; ++k) {
        const Event& e = events_[std::size_t(sent_ + k)];
        if (!e.key.isEmpty()) {
            pendingKeys << e.key;
        } else {
            flushKeys();
            commands << e.click;
        }
    }
    flushKeys();
    sent_ += size;
    *events = size;
    return commands;
}

QString WindowStormPlan::key() {
    const int roll = below(100);
    if (roll < 50) {
        return QString(QChar(u'a' + below(26)));
    }
    if (roll < 65) {
        return QString(QChar(u'A' + below(26)));
    }
    if (roll < 75) {
        return wordLetters[below(int(wordLetters.size()))];
    }
    return otherKeys[below(int(otherKeys.size()))];
}

// Anywhere on the notebook and the labels (left, middle or right button, single or double), or on
// "Nouveau jeu", or on the menu bar, where a menu opens and takes the keys that follow.
QStringList WindowStormPlan::click(Place place) {
    int x = below(clientWidth);
    int y = menuHeight_ + 24 + below(clientHeight - 24);
    if (place == onLabel3) {
        x = 35 + below(80);
        y = menuHeight_ + 8 + below(16);
    } else if (place == onMenuBar) {
        x = below(120);
        y = below(menuHeight_);
    }
    QStringList command{"mousemove", "--window", window_, QString::number(x), QString::number(y), "click"};
    const int roll = below(100);
    if (place == plainClick && roll < 10) {
        command << "--repeat"
                << "2"
                << "--delay"
                << "30";
    }
    const bool otherButton = place == plainClick && roll >= 85;
    command << (otherButton ? (roll >= 90 ? "3" : "2") : "1");
    return command;
}

WindowStormRun runWindowStorm(GameSession& game, std::uint64_t seed, int probeDeadlineMs) {
    const quint32 main = game.mainWindow();
    WindowStormPlan plan(seed, main, game.menuHeight());
    WindowStormRun run;
    while (!plan.done()) {
        int events = 0;
        const QStringList burst = plan.nextBurst(&events);
        // Keys go to the focused window: the storm's own dialog or menu if it opened one.
        quint32 target = main;
        for (const quint32 window : testkit::visibleWindows(game.process().processId())) {
            target = window != main ? window : target;
        }
        testkit::xdotool({"windowfocus", QString::number(target)});
        if (!testkit::xdotool(burst, nullptr, burstDeadlineMs)) {
            run.failure = QStringLiteral("xdotool could not send: %1").arg(burst.join(u' '));
            return run;
        }
        run.events += events;
        if (game.process().state() != QProcess::Running) {
            run.failure =
                QStringLiteral("the game died after %1 events:\n%2").arg(run.events).arg(game.errors());
            return run;
        }
        const qint64 ping = testkit::ping(main, probeDeadlineMs);
        if (ping < 0) {
            run.failure = QStringLiteral("no answer to a ping within %1 ms after %2 events")
                              .arg(probeDeadlineMs)
                              .arg(run.events);
            return run;
        }
        run.pingsNs.push_back(ping);
    }
    return run;
}

} // namespace gorlo::testkit
