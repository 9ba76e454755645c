// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/app_kit/play_until_idle.h"

#include "app/forms/tform1.h"
#include "player/dispatcher.h"
#include "player/notebook.h"
#include "support/app_kit/manual_clock.h"

#include <QCoreApplication>

namespace gorlo::testkit {

namespace {

// Far more steps than the longest drawing of a game or a storm needs: reaching it means something
// never ends.
constexpr int stepLimit = 5'000'000;
// Turns of the event loop in a row with handlers waiting and no drawing waiting for time: nothing is
// moving any more.
constexpr int stuckLimit = 10'000;

} // namespace

bool playUntilIdle(Dispatcher& dispatcher, const Notebook& notebook, ManualClock* clock) {
    int stuck = 0;
    for (int step = 0; step < stepLimit && stuck < stuckLimit; ++step) {
        if (clock && clock->waiting()) {
            clock->reachDeadline();
            stuck = 0;
        } else if (dispatcher.busy() || notebook.isPlaying()) {
            QCoreApplication::processEvents();
            ++stuck;
        } else {
            return true;
        }
    }
    return false;
}

bool playUntilIdle(TForm1& form, ManualClock* clock) {
    return playUntilIdle(form.dispatcher(), *form.CAHIER(), clock);
}

} // namespace gorlo::testkit
