// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs trace events through the game's own handlers, one at a time, printing what each draws.

#include "core/game.h"
#include "core/pen.h"
#include "trace/trace_script.h"

#include <istream>
#include <ostream>

namespace gorlo::trace {

class TraceRunner {
  public:
    // Starts where the program stands once its windows exist: the initial state, "Facile" checked,
    // the timer disabled and nothing drawn.
    explicit TraceRunner(std::ostream& out);

    // Runs the event's handler to its end and prints every operation it made.
    void run(const Event& event);

    const Game& game() const { return game_; }
    bool timerEnabled() const { return timerEnabled_; }

  private:
    Game game_;
    Pen pen_;
    std::ostream& out_;
    bool timerEnabled_ = false;
};

inline constexpr int exitUnreadableLine = 2;

// Reads the script line by line, running each event before reading the next. Returns 0, or
// exitUnreadableLine after naming the line on `err` (what was printed before stays printed).
int runScript(std::istream& in, std::ostream& out, std::ostream& err);

} // namespace gorlo::trace
