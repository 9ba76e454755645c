// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The floor: what any Qt program of the game's shape costs to start. The start dialog comes up first,
// the main window and four secondary windows are built hidden, and the audio output is open; "Jouer"
// hides the dialog, shows the main window, and one second later a stroke is drawn, as the game's first
// tick draws the gallows. Arguments are ignored, so that it starts as the game does under the tests.

#include "floor_windows.h"
#include "open_audio.h"

#include <QApplication>
#include <QTimer>

using namespace gorlo::floor;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::unique_ptr<OpenAudio> audio = openDefaultAudio();

    MainWindow main;
    SecondaryWindow about(&main, {420, 260}, 6);
    SecondaryWindow help(&main, {480, 320}, 10);
    SecondaryWindow records(&main, {400, 300}, 1);
    SecondaryWindow spare(&main, {300, 200}, 2);
    StartDialog start(&main);

    QTimer tick;
    tick.setInterval(1000);
    QObject::connect(&tick, &QTimer::timeout, &main, [&] {
        tick.stop();
        main.canvas()->drawStroke({150, 430}, {150, 60}, 3);
    });
    QObject::connect(&start, &StartDialog::play, &main, [&] {
        tick.start();
        start.hide();
        main.show();
    });
    QObject::connect(&start, &QDialog::rejected, &app, &QApplication::quit);
    start.show();
    return app.exec();
}
