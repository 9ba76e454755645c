#include "run_game.h"

#include "app_icon.h"
#include "command_line.h"
#include "game_windows.h"

#include <QApplication>

int runGame(int argc, char** argv, const std::function<void(GameWindows&)>& prepare) {
    if (const auto exitCode = handleCommandLine(argc, argv)) {
        return *exitCode;
    }
    QApplication app(argc, argv);
    QApplication::setWindowIcon(gorloIcon());

    GameWindows windows;
    if (prepare) {
        prepare(windows);
    }
    windows.Form1.FormShow();
    return app.exec();
}
