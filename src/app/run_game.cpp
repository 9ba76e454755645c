// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_game.h"

#include "app/command_line.h"
#include "app/forms/game_windows.h"
#include "app/platform/app_icon.h"
#include "app/platform/display_check.h"
#include "app/platform/game_fonts.h"
#include "app/platform/platform_choice.h"
#include "app/platform/system_cues.h"

#include <QApplication>

#include <iostream>

namespace gorlo {

int runGame(int argc, char** argv, const std::function<void(GameWindows&)>& prepare) {
    if (const auto exitCode = handleCommandLine(argc, argv)) {
        return *exitCode;
    }
    // Before the display check, which looks at the displays of the platforms chosen.
    choosePlatform(argc, argv);
    if (const auto problem = unreachableDisplay(argc, argv)) {
        std::cerr << *problem << '\n';
        return 1;
    }
    // The desktop's name for the game, whatever the program file is called: the X11 windows' class
    // (WM_CLASS), which the desktop entry's StartupWMClass names, and on Wayland the entry itself.
    QCoreApplication::setApplicationName(QStringLiteral("gorlo"));
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName("fr.quintrax.Gorlo");
    // Before the windows: their labels take the size of their text.
    registerGameFont();

    // The player goes before the windows so that the notebook never holds a dead player, and after
    // the application so that its audio sinks are gone before the application is.
    const std::unique_ptr<CueOutput> cues = makeSystemCues();
    GameWindows windows;
    windows.Form1.setCueOutput(cues.get());
    if (prepare) {
        prepare(windows);
    }
    // Qt sends every size of the icon to each native window that has one, when the window is made and
    // again when it is given an icon. The start dialog, the only window on screen until "Jouer", has
    // its own from the start; the main window, whose native window Qt makes unseen as the dialog's
    // owner, and every later window take the application's, given once "Jouer" is first pressed.
    const QIcon icon = gorloIcon();
    windows.Form5.setWindowIcon(icon);
    QObject::connect(
        &windows.Form5, &TForm5::jouerPressed, &app, [icon] { QApplication::setWindowIcon(icon); },
        Qt::SingleShotConnection);
    windows.Form1.FormShow();
    return app.exec();
}

} // namespace gorlo
