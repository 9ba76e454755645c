#include "game_windows.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    GameWindows windows;
    windows.Form1.FormShow();
    return app.exec();
}
