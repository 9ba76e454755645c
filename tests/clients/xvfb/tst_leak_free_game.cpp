// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One whole game in a real window, from the start dialog to the close box, under a memory checker:
// valgrind's memcheck in the plain build, LeakSanitizer in the sanitized one. The program must end
// cleanly with no leak of its own; the few that the toolkit and the X libraries keep for the whole
// run are suppressed by name in tests/support/.

#include "support/game_session/game_session.h"
#include "support/x_window/x_window_driver.h"

#include <QTest>

#include <cstdio>

using namespace gorlo;

using namespace gorlo::testkit;

namespace {

// A game under valgrind runs many times slower than it should; these only catch a game that hangs.
constexpr int startDeadlineMs = 120'000;
constexpr int gameDeadlineMs = 240'000;

QStringList memoryChecker() {
#if defined(__SANITIZE_ADDRESS__)
    return {}; // LeakSanitizer is built in and looks at the exit
#else
    return {"valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite",
            "--errors-for-leak-kinds=definite", "--error-exitcode=97", "--num-callers=40",
            // A child forked to start a sound server holds a copy of the game's memory, not its own.
            "--child-silent-after-fork=yes", "--gen-suppressions=all",
            "--suppressions=" GORLO_VALGRIND_SUPPRESSIONS};
#endif
}

} // namespace

class LeakFreeGameTest : public QObject {
    Q_OBJECT

  private slots:
    void wholeGameInARealWindowLeaksNothingOfOurs() {
        GameSession game;
        QVERIFY(game.start({"MOT"}, memoryChecker()));
        const QString problem = game.playFromDialog(startDeadlineMs);
        QVERIFY2(problem.isEmpty(), qPrintable(problem + "\n" + game.errors()));

        // Once the first game has started (keys before it count for nothing): a wrong letter, then the
        // word. The figure's head, three letters and BRAVO.
        QVERIFY2(testkit::waitFor([&] { return game.gallowsStarted(game.grab()); }, gameDeadlineMs),
                 "the gallows did not start");
        QVERIFY(testkit::keys(game.mainWindow(), {"z", "m", "o", "t"}));
        QImage shot;
        QVERIFY2(testkit::waitFor(
                     [&] {
                         shot = game.grab();
                         return game.label3Shown(shot);
                     },
                     gameDeadlineMs),
                 "the game did not end with \"Nouveau jeu\" offered");
        QVERIFY(reddish(game.canvasPixel(shot, 405, 230)));

        QVERIFY2(game.closeAndWait(gameDeadlineMs), "the program did not end when its window was closed");
        const bool clean =
            game.process().exitStatus() == QProcess::NormalExit && game.process().exitCode() == 0;
        if (!clean) {
            // The checker's whole report, stack traces and suppressions to add included.
            std::fputs(qPrintable(game.errors()), stderr);
        }
        QVERIFY2(clean, "the memory checker reported errors or leaks: see its report above, or among the "
                        "sanitizer reports of the run");
    }
};

QTEST_GUILESS_MAIN(LeakFreeGameTest)
#include "tst_leak_free_game.moc"
