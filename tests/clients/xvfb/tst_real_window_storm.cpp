// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real game under a storm of two thousand real key presses and mouse clicks, sent through the X
// server's XTest extension in bursts and in trickles: letters in both cases, digits, accented and
// control keys, F2 and other function keys, clicks all over the window and on "Nouveau jeu". Between
// bursts the window must answer a window manager's ping; afterwards it must play a fresh game right.

#include "support/game_session/game_session.h"
#include "support/game_session/window_storm.h"
#include "support/game_session/x_window_probe.h"
#include "support/x_window/x_window_driver.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

using namespace gorlo;

using namespace gorlo::testkit;

namespace {

// Any other seed can be tried with GORLO_WINDOW_STORM_SEED.
constexpr std::uint64_t defaultSeed = 5;
// A frozen window stays silent for seconds; a turning event loop answers in milliseconds, drawing or
// not. This only tells the two apart; bench/reliability measures the answers against their target.
constexpr int probeDeadlineMs = 3'000;
constexpr int startDeadlineMs = 30'000;
// What the storm left queued is played out first, at the game's own pace.
constexpr int settleDeadlineMs = 240'000;

std::uint64_t stormSeed() {
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("GORLO_WINDOW_STORM_SEED").toULongLong(&ok);
    return ok ? seed : defaultSeed;
}

} // namespace

class RealWindowStormTest : public QObject {
    Q_OBJECT

    // The menu bar's entries, found as runs of text pixels; their centres from left to right.
    static QList<int> menuEntries(const QImage& shot, int menuHeight) {
        const QColor background = shot.pixelColor(shot.width() - 3, menuHeight / 2);
        QList<int> centres;
        int runStart = -1, lastInk = -100;
        for (int x = 0; x < shot.width(); ++x) {
            bool ink = false;
            for (int y = 2; y < menuHeight - 2 && !ink; ++y) {
                const QColor c = shot.pixelColor(x, y);
                ink = qAbs(c.lightness() - background.lightness()) > 80;
            }
            if (!ink) {
                continue;
            }
            if (x - lastInk > 8) {
                if (runStart >= 0) {
                    centres << (runStart + lastInk) / 2;
                }
                runStart = x;
            }
            lastInk = x;
        }
        if (runStart >= 0) {
            centres << (runStart + lastInk) / 2;
        }
        return centres;
    }

    // Option > Nouveau jeu, with the mouse.
    static bool chooseNewGameFromMenu(GameSession& game) {
        const quint32 main = game.mainWindow();
        // Away from the menu bar, whose entries light up under the mouse.
        testkit::xdotool({"mousemove", "--window", QString::number(main), "600", "400"});
        const QList<int> entries = menuEntries(game.grab(), game.menuHeight());
        if (entries.size() < 2) {
            return false;
        }
        if (!testkit::click(main, entries[1], game.menuHeight() / 2)) {
            return false;
        }
        QList<quint32> windows;
        if (!testkit::waitFor(
                [&] {
                    windows = testkit::visibleWindows(game.process().processId());
                    windows.removeAll(main);
                    return windows.size() == 1;
                },
                5'000)) {
            return false;
        }
        // "Nouveau jeu" is the first of the three items.
        const QRect popup = testkit::geometry(windows.front());
        return testkit::click(windows.front(), popup.width() / 2, popup.height() / 6);
    }

    // Waits until nothing moves on the screen for a while: the storm's leftovers are played out.
    static bool waitUntilStill(GameSession& game, int deadlineMs, qint64* slowestPingNs) {
        QImage last;
        int stillFor = 0;
        return testkit::waitFor(
                   [&] {
                       const qint64 ping = testkit::ping(game.mainWindow(), probeDeadlineMs);
                       *slowestPingNs = ping < 0 ? -1 : std::max(*slowestPingNs, ping);
                       const QImage shot = game.grab();
                       stillFor = shot == last ? stillFor + 1 : 0;
                       last = shot;
                       return *slowestPingNs < 0 || stillFor >= 60; // about 1.5 s without a change
                   },
                   deadlineMs) &&
               *slowestPingNs >= 0;
    }

  private slots:
    void gameSurvivesTwoThousandRealKeysAndClicks() {
        GameSession game;
        // Enough words for every game the storm can start: all of them MOT, so that the last game
        // played afterwards is known.
        QStringList words;
        for (int k = 0; k < 400; ++k) {
            words << "MOT";
        }
        QVERIFY(game.start(words));
        const QString problem = game.playFromDialog(startDeadlineMs);
        QVERIFY2(problem.isEmpty(), qPrintable(problem + "\n" + game.errors()));
        const quint32 main = game.mainWindow();

        const std::uint64_t seed = stormSeed();
        qInfo("real window storm: seed %llu, %d events", static_cast<unsigned long long>(seed),
              windowStormLength);
        const WindowStormRun run = runWindowStorm(game, seed, probeDeadlineMs);
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        QCOMPARE(run.events, windowStormLength);
        qint64 slowestPingNs = *std::max_element(run.pingsNs.begin(), run.pingsNs.end());
        qInfo("real window storm: %d events, %zu pings, slowest answer %.1f ms", run.events,
              run.pingsNs.size(), slowestPingNs / 1e6);

        // Menus and windows the storm opened are closed, and what it queued is played out.
        testkit::xdotool({"key", "Escape", "Escape"});
        for (const quint32 window : testkit::visibleWindows(game.process().processId())) {
            if (window != main) {
                testkit::requestClose(window);
            }
        }
        QVERIFY2(
            testkit::waitFor(
                [&] { return testkit::visibleWindows(game.process().processId()) == QList{main}; }, 10'000),
            "windows the storm opened did not close");
        QElapsedTimer settling;
        settling.start();
        QVERIFY2(waitUntilStill(game, settleDeadlineMs, &slowestPingNs), "the game never came to rest");
        qInfo("real window storm: what the storm left was played out in %.1f s; slowest answer %.1f ms",
              settling.elapsed() / 1e3, slowestPingNs / 1e6);

        // A fresh game from the menu, then the word: it must be won cleanly on a clean notebook.
        QVERIFY2(chooseNewGameFromMenu(game), "could not choose Option > Nouveau jeu");
        QVERIFY2(testkit::waitFor([&] { return !game.label3Shown(game.grab()); }, 10'000),
                 "\"Nouveau jeu\" did not go away");
        QVERIFY(testkit::keys(main, {"m", "o", "t"}));
        QImage shot;
        QVERIFY2(testkit::waitFor(
                     [&] {
                         shot = game.grab();
                         return game.label3Shown(shot);
                     },
                     60'000),
                 "the fresh game was not won");
        QVERIFY(reddish(game.canvasPixel(shot, 405, 230))); // BRAVO
        QVERIFY(dark(game.canvasPixel(shot, 305, 440)));    // M
        QVERIFY(dark(game.canvasPixel(shot, 385, 440)));    // O
        QVERIFY(dark(game.canvasPixel(shot, 490, 440)));    // T
        QVERIFY2(!game.anyDark(shot, 440, 15, 1040, 115), "the error row is not empty");
        QVERIFY2(whiteish(game.canvasPixel(shot, 230, 103)), "the figure has a head");
        QVERIFY(whiteish(game.canvasPixel(shot, 560, 490))); // no fourth dash

        QVERIFY2(game.closeAndWait(60'000), "the program did not end when its window was closed");
        QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
        QVERIFY2(game.process().exitCode() == 0, qPrintable(game.errors()));
    }
};

QTEST_GUILESS_MAIN(RealWindowStormTest)
#include "tst_real_window_storm.moc"
