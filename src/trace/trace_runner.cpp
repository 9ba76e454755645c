// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/trace_runner.h"

#include "trace/trace_printer.h"

#include <string>

namespace gorlo::trace {

TraceRunner::TraceRunner(std::ostream& out) : out_(out) {
    game_.niveaux.select(Level::facile);
}

void TraceRunner::run(const Event& event) {
    switch (event.kind) {
    case EventKind::seed:
        game_.draw().seed(event.seed);
        break;
    case EventKind::word:
        game_.draw().force(event.word);
        break;
    case EventKind::level:
        game_.niveaux.select(event.level);
        break;
    case EventKind::jouer:
        // Only records that the timer was enabled; ticks come from the script, not from this flag.
        timerEnabled_ = true;
        break;
    case EventKind::tick:
        // Delivered as it comes, enabled timer or not, so a script can try a tick at any moment.
        game_.Timer1Timer(pen_);
        break;
    case EventKind::character:
        game_.CaracEntrer(pen_, event.character);
        break;
    case EventKind::keydown:
        game_.FormKeyDown(pen_, event.key);
        break;
    case EventKind::label3:
        game_.clickLabel3UnlessHidden(pen_);
        break;
    case EventKind::menuNouveau:
        game_.Nouveaujeu1Click(pen_);
        break;
    case EventKind::call:
        // The routine must not be null and its argument count must fit; parseCall sees to both
        // before it builds a call event.
        event.routine->run(game_, pen_, event.args);
        break;
    case EventKind::state:
        out_ << formatState(game_.state()) << '\n';
        break;
    }
    // Shared by every kind, so a new event needs no printing of its own. A state line is written
    // before this point.
    printScript(out_, pen_.take());
}

int runScript(std::istream& in, std::ostream& out, std::ostream& err) {
    TraceRunner runner(out);
    std::string line;
    // Skipped lines are counted too, so the number in a message is the line's place in the script.
    for (long number = 1; std::getline(in, line); ++number) {
        // getline removes only the '\n'. The '\r' of a CRLF script would stay on the last word and
        // make "tick" an unknown event.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const ParsedLine parsed = parseLine(line);
        if (parsed.kind == ParsedLine::Kind::unreadable) {
            // Flushed first so that the trace so far comes before the message when both streams go
            // to one terminal.
            out.flush();
            err << "gorlo-trace: line " << number << ": " << parsed.problem << '\n';
            return exitUnreadableLine;
        }
        if (parsed.kind == ParsedLine::Kind::event) {
            runner.run(parsed.event);
        }
    }
    out.flush();
    return 0;
}

} // namespace gorlo::trace
