// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One line of a trace script, read into the event it stands for.

#include "core/words.h"
#include "trace/trace_calls.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gorlo::trace {

enum class EventKind { seed, word, level, jouer, tick, character, keydown, label3, menuNouveau, call, state };

struct Event {
    EventKind kind = EventKind::state;
    std::uint64_t seed = 0;
    std::u16string word{};
    Level level = Level::facile;
    char16_t character = 0;
    std::uint16_t key = 0;
    const Routine* routine = nullptr;
    CallArguments args{};
};

struct ParsedLine {
    enum class Kind { skip, event, unreadable };
    Kind kind = Kind::skip;
    Event event;
    std::string problem; // why an unreadable line could not be read
};

// Blank lines and lines starting with '#' are skipped.
ParsedLine parseLine(std::string_view line);

// A character as scripts write it: one character in UTF-8, or U+XXXX for any 16-bit code.
std::optional<char16_t> parseCharacter(std::string_view text);

} // namespace gorlo::trace
