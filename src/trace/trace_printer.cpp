// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/trace_printer.h"

#include "trace/pen_text.h"

#include <cstdio>

namespace gorlo::trace {

namespace {

// "U+", four padded hex digits and the terminator take 7 of the 8 bytes. The cast matches what %X
// expects, as a char16_t would be promoted to int.
std::string codePoint(char16_t ch) {
    char text[8];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
    return text;
}

const char* flag(bool value) {
    return value ? "1" : "0";
}

} // namespace

std::string formatCharacter(char16_t ch) {
    // A lone surrogate has no UTF-8 form; nor does code 0 read well in a line of text.
    if (ch == 0 || (ch >= 0xD800 && ch <= 0xDFFF)) {
        return codePoint(ch);
    }
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        // Two bytes hold 5 + 6 bits: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        // Three bytes hold 4 + 6 + 6 bits: U+20AC becomes E2 82 AC. No longer form is needed, as a
        // char16_t ends at 0xFFFF.
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

std::string formatState(const GameState& s) {
    using std::to_string;
    std::string mot;
    for (char16_t ch : s.mot) {
        mot += formatCharacter(ch);
    }
    std::string err;
    // Slots are joined without a separator, and one holding code 0 shows as U+0000, so unfilled
    // places stay visible in the line.
    for (char16_t slot : s.err) {
        err += formatCharacter(slot);
    }
    return "state mot=" + mot + " nberreur=" + to_string(s.nberreur) + " gains=" + to_string(s.gains) +
           " nbrlettre=" + to_string(s.nbrlettre) + " enmarche=" + flag(s.enmarche) +
           " lancer=" + flag(s.lancer) + " recommencer=" + flag(s.recommencer) +
           " bois=" + to_string(s.bois) + " ltrtemp=" + formatCharacter(s.ltrtemp) + " err=" + err;
}

void printScript(std::ostream& out, const PenScript& script) {
    for (const PenOp& op : script) {
        out << formatOp(op) << '\n';
    }
}

} // namespace gorlo::trace
