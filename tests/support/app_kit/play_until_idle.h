// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays everything the main window has to play, without waiting on real time.

namespace gorlo {
class Dispatcher;
class Notebook;
class TForm1;
} // namespace gorlo

namespace gorlo::testkit {

class ManualClock;

// Runs the event loop and, on a manual clock, reaches each deadline as soon as the notebook waits for
// it, until no handler waits and nothing plays. False if that never comes: handlers were left
// waiting and nothing moved any more.
bool playUntilIdle(Dispatcher& dispatcher, const Notebook& notebook, ManualClock* clock = nullptr);
bool playUntilIdle(TForm1& form, ManualClock* clock = nullptr);

} // namespace gorlo::testkit
