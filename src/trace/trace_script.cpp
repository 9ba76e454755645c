// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/trace_script.h"

#include <charconv>
#include <vector>

namespace gorlo::trace {

namespace {

// Cuts at each space and keeps empty words: "seed  5" with two spaces gives "seed", "", "5".
// parseLine relies on this to refuse doubled, leading and trailing spaces. The words are views
// into the line and must not outlive it.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = line.find(' ', start);
        // At the last word space is npos, and the huge count that results is cut by substr to what
        // is left of the line.
        words.push_back(line.substr(start, space - start));
        if (space == std::string_view::npos) {
            return words;
        }
        start = space + 1;
    }
}

bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// Plain decimal: from_chars alone would also take a leading '-' or stop at the first non-digit.
template <typename Int> std::optional<Int> parseDecimal(std::string_view text) {
    // The sign is set aside only for the digit check. from_chars accepts a minus only for a signed
    // type, so "-5" is a good coordinate but a bad seed.
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    // Refuses both an empty text and a lone "-".
    if (digits.empty()) {
        return std::nullopt;
    }
    for (char ch : digits) {
        if (!isDigit(ch)) {
            return std::nullopt;
        }
    }
    Int value{};
    // Reads the whole text, sign included, so the lowest negative value is accepted as well. A
    // number too large for Int sets the error instead of wrapping: 2147483648 is refused as a
    // 32-bit argument.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Takes exactly four hex digits after "U+", in either case. Code 0 and lone surrogates are allowed
// here, so what formatCharacter writes in this notation can be read back.
std::optional<char16_t> parseCodePoint(std::string_view text) {
    if (text.size() != 6 || text.substr(0, 2) != "U+") {
        return std::nullopt;
    }
    std::uint16_t code = 0;
    const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), code, 16);
    // from_chars stops quietly at the first character that is not a hex digit: "U+12G4" would read
    // as 0x12 without the check on end.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return static_cast<char16_t>(code);
}

// Exactly one UTF-8 character that fits in 16 bits; overlong forms and surrogates are refused.
std::optional<char16_t> parseUtf8Character(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    // The high bits of the first byte give the length; the rest start the code. smallest is the
    // lowest code that truly needs that length, kept for the overlong check below.
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else {
        // A continuation byte, 0x80 to 0xBF, in first place is refused here too.
        return std::nullopt; // four-byte characters do not fit in 16 bits
    }
    // Refuses a cut-off character as well as a second one after the first, and keeps text[i] in
    // range in the loop below.
    if (text.size() != length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each further byte adds six bits: C3 A9 starts with 3, then (3 << 6) | 0x29 = 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    // C0 80 decodes to 0, below the 0x80 that two bytes are meant for, so it is refused as
    // overlong.
    if (code < smallest || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return static_cast<char16_t>(code);
}

// Letting only ASCII capitals through is what allows parseLine to widen the word byte by byte into
// UTF-16.
bool isWord(std::string_view text) {
    if (text.size() < 3 || text.size() > 10) {
        return false;
    }
    for (char ch : text) {
        if (ch < 'A' || ch > 'Z') {
            return false;
        }
    }
    return true;
}

ParsedLine unreadable(std::string problem) {
    return {ParsedLine::Kind::unreadable, {}, std::move(problem)};
}

ParsedLine event(Event e) {
    return {ParsedLine::Kind::event, std::move(e), {}};
}

ParsedLine parseCall(const std::vector<std::string_view>& words) {
    if (words.size() < 2) {
        return unreadable("call without a routine name");
    }
    const Routine* routine = findRoutine(words[1]);
    if (!routine) {
        return unreadable("unknown routine \"" + std::string(words[1]) + "\"");
    }
    // Counts "call" and the name as well: ecrirelettre needs 2 + 1 + 3 = 6 words, and the message
    // takes the 2 off again to say 4 arguments.
    const std::size_t expected = 2 + (routine->takesCharacter ? 1 : 0) + routine->numberCount;
    if (words.size() != expected) {
        return unreadable(std::string(routine->name) + " takes " + std::to_string(expected - 2) +
                          " arguments");
    }
    Event e{.kind = EventKind::call, .routine = routine};
    std::size_t next = 2;
    if (routine->takesCharacter) {
        // The character, when there is one, is words[2]; next then stands at the first number.
        const std::optional<char16_t> ch = parseCharacter(words[next++]);
        if (!ch) {
            return unreadable("bad character \"" + std::string(words[2]) + "\"");
        }
        e.args.character = *ch;
    }
    // With the word count already checked, this leaves exactly numberCount numbers, which the
    // routines index without looking at the size.
    for (; next < words.size(); ++next) {
        const std::optional<std::int32_t> number = parseDecimal<std::int32_t>(words[next]);
        if (!number) {
            return unreadable("bad number \"" + std::string(words[next]) + "\"");
        }
        e.args.numbers.push_back(*number);
    }
    return event(std::move(e));
}

} // namespace

std::optional<char16_t> parseCharacter(std::string_view text) {
    // The two notations cannot clash: a code point is six bytes long and a UTF-8 character
    // accepted here at most three. A plain "U" therefore falls through and is read as the letter.
    if (const std::optional<char16_t> code = parseCodePoint(text)) {
        return code;
    }
    return parseUtf8Character(text);
}

ParsedLine parseLine(std::string_view line) {
    // An empty line meets the first test, so front() is not called on it. A '#' counts only in the
    // first column; after leading spaces the line is refused for its empty words.
    if (line.find_first_not_of(' ') == std::string_view::npos || line.front() == '#') {
        return {};
    }
    const std::vector<std::string_view> words = splitWords(line);
    for (std::string_view w : words) {
        if (w.empty()) {
            return unreadable("words must be separated by single spaces");
        }
    }
    const std::string_view name = words[0];
    const std::size_t argumentCount = words.size() - 1;
    const auto noArguments = [&](EventKind kind) {
        return argumentCount == 0 ? event({.kind = kind})
                                  : unreadable(std::string(name) + " takes no argument");
    };
    const auto oneArgument = [&]() { return argumentCount == 1; };

    if (name == "jouer") {
        return noArguments(EventKind::jouer);
    }
    if (name == "tick") {
        return noArguments(EventKind::tick);
    }
    if (name == "label3") {
        return noArguments(EventKind::label3);
    }
    if (name == "state") {
        return noArguments(EventKind::state);
    }
    if (name == "menu") {
        if (oneArgument() && words[1] == "nouveau") {
            return event({.kind = EventKind::menuNouveau});
        }
        return unreadable("the only menu item is \"menu nouveau\"");
    }
    if (name == "call") {
        return parseCall(words);
    }
    // Unknown names are refused before arguments are counted, so a misspelt event is reported as
    // such. The names that pass all take one argument, and keydown, tested last, needs no
    // comparison of its own.
    if (name != "seed" && name != "word" && name != "level" && name != "char" && name != "keydown") {
        return unreadable("unknown event \"" + std::string(name) + "\"");
    }
    if (!oneArgument()) {
        return unreadable(std::string(name) + " takes one argument");
    }
    const std::string_view arg = words[1];
    if (name == "seed") {
        if (const auto value = parseDecimal<std::uint64_t>(arg)) {
            return event({.kind = EventKind::seed, .seed = *value});
        }
        return unreadable("bad seed \"" + std::string(arg) + "\"");
    }
    if (name == "word") {
        if (!isWord(arg)) {
            return unreadable("a word is 3 to 10 capitals A to Z, not \"" + std::string(arg) + "\"");
        }
        return event({.kind = EventKind::word, .word = std::u16string(arg.begin(), arg.end())});
    }
    if (name == "level") {
        const auto value = parseDecimal<int>(arg);
        // The range is checked on the plain number, before the cast, so no other value is turned
        // into a Level.
        if (!value || *value < 1 || *value > 4) {
            return unreadable("levels are 1 to 4, not \"" + std::string(arg) + "\"");
        }
        return event({.kind = EventKind::level, .level = static_cast<Level>(*value)});
    }
    if (name == "char") {
        const std::optional<char16_t> ch = parseCharacter(arg);
        if (!ch) {
            return unreadable("bad character \"" + std::string(arg) + "\"");
        }
        return event({.kind = EventKind::character, .character = *ch});
    }
    // keydown
    if (const auto key = parseDecimal<std::uint16_t>(arg)) {
        return event({.kind = EventKind::keydown, .key = *key});
    }
    return unreadable("bad key code \"" + std::string(arg) + "\"");
}

} // namespace gorlo::trace
