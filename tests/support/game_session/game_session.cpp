// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_session/game_session.h"

#include "support/game_session/x_window_probe.h"
#include "support/x_window/x_window_driver.h"

#include <QFile>

namespace gorlo::testkit {

namespace {

// Runs the game as a child process and drives its windows through the X server. The calls have an
// order: start launches the program, playFromDialog then finds the main window and measures its
// menu bar, and the pixel checks rely on that height. These checks read a picture taken by grab
// and turn notebook coordinates into window coordinates. Error output goes to a file in the
// session's temporary folder, and errors reads it back.
constexpr int clientWidth = 1094, clientHeight = 560;
constexpr int notebookTop = 56;
// "Jouer" in the start dialog, in its client coordinates.
constexpr int jouerX = 440 + 37, jouerY = 72 + 12;

} // namespace

// Members are destroyed in reverse order, the log folder before the process, so a game still
// running is killed and waited for here first.
GameSession::~GameSession() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

bool GameSession::start(const QStringList& words, const QStringList& wrapper) {
    // The wrapper's first word becomes the program and its other words come before the game's
    // path: {"checker", "-q"} runs checker -q GAME --word MOT.
    QStringList arguments = wrapper.mid(1);
    if (!wrapper.isEmpty()) {
        arguments << GORLO_UNDER_TEST;
    }
    for (const QString& w : words) {
        arguments << "--word" << w;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PULSE_SERVER", "unix:/nonexistent/gorlo-no-sound");
    process_.setProcessEnvironment(environment);
    // A file, not a pipe: a memory checker's report can be long, and nobody reads a pipe mid-game.
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(logs_.filePath("stderr.log"));
    process_.start(wrapper.isEmpty() ? QString(GORLO_UNDER_TEST) : wrapper.front(), arguments);
    return process_.waitForStarted();
}

QString GameSession::playFromDialog(int deadlineMs) {
    QList<quint32> windows;
    if (!testkit::waitFor(
            [&] { return (windows = testkit::visibleWindows(process_.processId())).size() == 1; },
            deadlineMs)) {
        return QStringLiteral("the start dialog did not come up alone");
    }
    const quint32 dialog = windows.front();
    dialogSize_ = testkit::geometry(dialog).size();
    if (!testkit::click(dialog, jouerX, jouerY)) {
        return QStringLiteral("could not click \"Jouer\"");
    }
    if (!testkit::waitFor(
            [&] {
                // Between the two windows there may be none, or both; only a single window with
                // another id counts as the main one.
                windows = testkit::visibleWindows(process_.processId());
                return windows.size() == 1 && windows.front() != dialog;
            },
            deadlineMs)) {
        return QStringLiteral("the main window did not replace the start dialog");
    }
    main_ = windows.front();
    const QRect frame = testkit::geometry(main_);
    // A frame 585 high gives a menu bar of 25; only heights from 11 to 59 pass.
    menuHeight_ = frame.height() - clientHeight;
    if (frame.width() != clientWidth || menuHeight_ <= 10 || menuHeight_ >= 60) {
        return QStringLiteral("the main window is %1 x %2").arg(frame.width()).arg(frame.height());
    }
    return {};
}

QImage GameSession::grab() const {
    return testkit::grab(main_);
}

QColor GameSession::canvasPixel(const QImage& shot, int x, int y) const {
    // With a menu bar of 25, notebook point (10, 446) is read at (10, 527).
    return shot.pixelColor(x, menuHeight_ + notebookTop + y);
}

bool GameSession::label3Shown(const QImage& shot) const {
    if (shot.isNull()) {
        return false;
    }
    for (int y = menuHeight_ + 8; y < menuHeight_ + 24; ++y) {
        for (int x = 35; x < 115; ++x) {
            if (yellowish(shot.pixelColor(x, y))) {
                return true;
            }
        }
    }
    return false;
}

bool GameSession::gallowsStarted(const QImage& shot) const {
    return !shot.isNull() && dark(canvasPixel(shot, 10, 446)) && whiteish(canvasPixel(shot, 600, 300));
}

bool GameSession::anyDark(const QImage& shot, int left, int top, int right, int bottom) const {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (dark(canvasPixel(shot, x, y))) {
                return true;
            }
        }
    }
    return false;
}

bool GameSession::closeAndWait(int deadlineMs) {
    // A request that could not be sent gives false at once, without waiting out the deadline.
    return testkit::requestClose(main_) && process_.waitForFinished(deadlineMs);
}

QString GameSession::errors() {
    QFile log(logs_.filePath("stderr.log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

} // namespace gorlo::testkit
