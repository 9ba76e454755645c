// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real game, started as its own process on the test's X display: through the start dialog to the
// main window, then read back from the screen. Shared by the real-window storm and the leak check.

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "support/x_window/x_window_driver.h"

namespace gorlo::testkit {

class GameSession {
  public:
    ~GameSession();

    // Starts the game with these words for its draws; `wrapper` runs it (a memory checker), if given.
    // No sound server is reachable: the game must play silently.
    bool start(const QStringList& words, const QStringList& wrapper = {});
    // Clicks "Jouer" in the start dialog and waits for the main window; what went wrong, if anything.
    QString playFromDialog(int deadlineMs);

    QProcess& process() { return process_; }
    // The start dialog's size as the X server showed it, once "Jouer" was clicked.
    QSize startDialogSize() const { return dialogSize_; }
    quint32 mainWindow() const { return main_; }
    int menuHeight() const { return menuHeight_; }
    // The main window as the X server shows it.
    QImage grab() const;
    QColor canvasPixel(const QImage& shot, int x, int y) const;
    // "Nouveau jeu", written in yellow at (35, 8) of the client area.
    bool label3Shown(const QImage& shot) const;
    // The first game's gallows is being drawn on a painted notebook (a window not painted yet is black).
    bool gallowsStarted(const QImage& shot) const;
    // Dark pixels in a rectangle of the notebook.
    bool anyDark(const QImage& shot, int left, int top, int right, int bottom) const;
    // Asks the main window to close as its close box would, and waits for the program to end.
    bool closeAndWait(int deadlineMs);
    // Everything the program (and its wrapper) wrote on its error output so far.
    QString errors();

  private:
    QProcess process_;
    QTemporaryDir logs_;
    QSize dialogSize_;
    quint32 main_ = 0;
    int menuHeight_ = 0;
};

} // namespace gorlo::testkit
