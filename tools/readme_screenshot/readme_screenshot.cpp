// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the README's picture from the real game in a real window: openbox frames it, the word "CHAT"
// is drawn, two right letters and three wrong ones are typed, and the framed window is saved once the
// drawing has come to rest. Run on an X display of its own: scripts/readme-screenshot.sh.

#include "support/game_session/game_session.h"
#include "support/x_window/x_desktop.h"
#include "support/x_window/x_window_driver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <cstdio>

using namespace gorlo;

namespace {

constexpr int deadlineMs = 30000;

int fail(const char* what) {
    std::fprintf(stderr, "readme-screenshot: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        return fail("usage: gorlo-readme-screenshot picture.png");
    }
    testkit::XServer x;
    QProcess openbox;
    openbox.setStandardOutputFile(QProcess::nullDevice());
    openbox.setStandardErrorFile(QProcess::nullDevice());
    openbox.start("openbox", {"--sm-disable"});
    if (!openbox.waitForStarted() || !testkit::waitFor([&] { return x.managed(); }, deadlineMs)) {
        return fail("openbox did not start");
    }

    testkit::GameSession game;
    if (!game.start({"CHAT"})) {
        return fail("the game did not start");
    }
    if (const QString problem = game.playFromDialog(deadlineMs); !problem.isEmpty()) {
        return fail(qPrintable(problem));
    }
    // Letters count once the word's four dashes are down; typed then, they wait their turn.
    if (!testkit::waitFor([&] { return game.anyDark(game.grab(), 540, 482, 600, 496); }, deadlineMs)) {
        return fail("the game did not start drawing");
    }
    if (!testkit::keys(game.mainWindow(), {"c", "e", "a", "s", "u"})) {
        return fail("could not type");
    }
    // At rest: the same picture for a whole second.
    QImage last = game.grab();
    QElapsedTimer still;
    still.start();
    QElapsedTimer overall;
    overall.start();
    while (still.elapsed() < 1000) {
        if (overall.elapsed() > deadlineMs) {
            return fail("the drawing did not come to rest");
        }
        QThread::msleep(100);
        const QImage now = game.grab();
        if (now != last) {
            last = now;
            still.restart();
        }
    }
    const QRect frame = x.frame(game.mainWindow());
    const QImage desktop = testkit::grab(x.root());
    const QImage picture = desktop.copy(frame);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[1]))) {
        return fail("could not save the picture");
    }
    game.closeAndWait(deadlineMs);
    openbox.terminate();
    openbox.waitForFinished();
    return 0;
}
