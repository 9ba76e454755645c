#pragma once
// Plays everything the main window has to play, without waiting on real time.

class Dispatcher;
class ManualClock;
class Notebook;
class TForm1;

namespace testkit {

// Runs the event loop and, on a manual clock, reaches each deadline as soon as the notebook waits for
// it, until no handler waits and nothing plays. False if that never comes: handlers were left
// waiting and nothing moved any more.
bool playUntilIdle(Dispatcher& dispatcher, const Notebook& notebook, ManualClock* clock = nullptr);
bool playUntilIdle(TForm1& form, ManualClock* clock = nullptr);

} // namespace testkit
