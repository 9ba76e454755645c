// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/app_kit/test_game.h"

#include "player/notebook.h"
#include "support/app_kit/manual_clock.h"
#include "support/app_kit/play_until_idle.h"
#include "support/app_kit/virtual_clock.h"

#include <QAbstractButton>
#include <QTimer>

#include <array>

namespace gorlo::testkit {

// Drives a whole game from a test: a clock is put in the notebook, words are forced on the draw, a
// level button is clicked, and start() shows the main form and presses the dialog's button. Levels
// count from 1, so level 1 finds "niveau1", and at() throws for a level outside the four names.
QAbstractButton* levelButton(TForm5& dialog, gorlo::Level level) {
    static constexpr std::array<const char*, 4> names{"niveau1", "niveau2", "niveau3", "Niveau4"};
    return child<QAbstractButton>(dialog, names.at(std::size_t(level) - 1));
}

TestGame::TestGame(Clock clock) {
    switch (clock) {
    case Clock::manual: {
        auto owned = std::make_unique<ManualClock>();
        // The notebook takes ownership below; this plain pointer stays behind so that
        // playUntilIdle() can move the time.
        clock_ = owned.get();
        w.Form1.CAHIER()->setClock(std::move(owned));
        break;
    }
    case Clock::virtualTime:
        w.Form1.CAHIER()->setClock(std::make_unique<VirtualClock>());
        break;
    case Clock::real:
        break;
    }
}

QTimer& TestGame::timer() const {
    return *child<QTimer>(w.Form1, "Timer1");
}

void TestGame::forceWords(std::initializer_list<std::u16string_view> words) {
    for (std::u16string_view word : words) {
        game().draw().force(std::u16string(word));
    }
}

void TestGame::start() {
    w.Form1.FormShow();
    child<QAbstractButton>(w.Form5, "Button1")->click();
}

void TestGame::holdTimer() {
    // From here the test calls the timer's handler itself.
    timer().stop();
}

bool TestGame::playUntilIdle() {
    // Qualified because the member's own name hides the free function.
    return testkit::playUntilIdle(w.Form1, clock_);
}

} // namespace gorlo::testkit
