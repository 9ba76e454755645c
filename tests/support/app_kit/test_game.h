// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game in its five windows, offscreen, its notebook on a clock the test commands: what a test
// needs to start a game as a player does and to play it out without waiting.

#include "app/forms/game_windows.h"
#include "core/words.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <string_view>

class QAbstractButton;
class QTimer;

namespace gorlo::testkit {

class ManualClock;

// A child of `parent` by its object name, as the window's form names it. A test cannot go on
// without it, so a missing one stops the test program at once.
template <class T> T* child(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no child \"%s\" in %s", name, qPrintable(parent.objectName()));
    }
    return found;
}

// The start dialog's button of that level ("Facile" ... "Aléatoire").
QAbstractButton* levelButton(TForm5& dialog, gorlo::Level level);

enum class Clock {
    manual,      // stands still until the test moves it
    virtualTime, // every deadline already passed: a drawing plays at once
    real,        // the program's own
};

class TestGame {
  public:
    explicit TestGame(Clock clock = Clock::manual);

    GameWindows w;

    gorlo::Game& game() { return w.Form1.game(); }
    const gorlo::GameState& state() { return w.Form1.game().state(); }
    Dispatcher& dispatcher() { return w.Form1.dispatcher(); }
    // The manual clock, or none.
    ManualClock* clock() const { return clock_; }
    // The main window's timer, "Timer1".
    QTimer& timer() const;

    // The next draws give these words, in order.
    void forceWords(std::initializer_list<std::u16string_view> words);
    // The start dialog comes up and "Jouer" is clicked: the main window is up, its timer running,
    // nothing drawn before the first tick.
    void start();
    // Stops the real timer: from now on the test gives every tick itself.
    void holdTimer();
    // Plays everything waiting, on the manual or the virtual clock, without waiting on real time;
    // false if it never ends.
    bool playUntilIdle();

  private:
    ManualClock* clock_ = nullptr;
};

} // namespace gorlo::testkit
