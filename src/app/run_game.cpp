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
    // Qt converts and sends every size of the icon to each native window it makes, and once more
    // when the window is given the application's icon: the start dialog's native window, and the
    // main window's that Qt makes as its owner, are made first and then given the icon, once each.
    windows.Form5.createNativeWindow();
    QApplication::setWindowIcon(gorloIcon());
    windows.Form1.FormShow();
    return app.exec();
}

} // namespace gorlo
