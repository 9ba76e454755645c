// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/alphabet.h"

#include "core/layout.h"

#include <array>
#include <vector>

namespace gorlo {

namespace {

// Offsets from the base point, the bottom-left corner of the letter's 90-pixel cell.
struct Offset {
    // Grows to the right.
    std::int32_t dx;
    // Grows downwards, so points above the base line are negative: -90 is the top of the cell and
    // 0 its bottom.
    std::int32_t dy;
};

// How a stroke puts the pen down at its first point.
enum class PenDown {
    startLine,           // a line of zero length sets the width
    pauseThenStartLine,  // R's hand hesitates once more before its leg
    dotWithoutStartLine, // the exclamation mark's dot: no start line, its first line a pixel wider
};

// One movement of the pen without lifting it. It needs at least one point, and at least two with
// dotWithoutStartLine, since drawGlyph() reads those without checking. A table entry that gives
// only points gets the usual start line.
struct Stroke {
    std::vector<Offset> points;
    PenDown penDown = PenDown::startLine;
};

using Glyph = std::vector<Stroke>;

// Each letter: its strokes in drawing order, each stroke the points its pen passes through.
// clang-format off
const std::array<Glyph, 26> letters{{
    /* A */ {{{{5, 0}, {30, -90}, {55, 0}}}, {{{20, -45}, {40, -45}}}},
    /* B */
    {{{{5, -90}, {5, -45}, {5, 0}}},
     {{{5, -90}, {30, -90}, {50, -75}, {50, -70}, {50, -55}, {45, -50}, {40, -45}, {5, -45}}},
     {{{40, -45}, {50, -35}, {50, -5}, {45, 0}, {5, 0}}}},
    /* C */ {{{{50, -90}, {10, -90}, {5, -85}, {5, -5}, {10, 0}, {50, 0}}}},
    /* D */ {{{{5, -90}, {5, 0}}}, {{{5, -90}, {50, -35}, {50, -5}, {45, 0}, {5, 0}}}},
    /* E */ {{{{5, -90}, {5, 0}, {50, 0}}}, {{{5, -90}, {50, -90}}}, {{{5, -45}, {50, -45}}}},
    /* F */ {{{{5, -90}, {5, 0}}}, {{{5, -90}, {50, -90}}}, {{{5, -45}, {50, -45}}}},
    /* G */ {{{{50, -90}, {10, -90}, {5, -85}, {5, -5}, {10, 0}, {50, 0}, {50, -50}, {30, -50}}}},
    /* H */ {{{{5, -90}, {5, 0}}}, {{{50, -90}, {50, 0}}}, {{{5, -50}, {50, -50}}}},
    /* I */ {{{{30, -90}, {30, 0}}}, {{{10, -90}, {45, -90}}}, {{{10, 0}, {45, 0}}}},
    /* J */ {{{{5, -90}, {50, -90}}}, {{{35, -90}, {35, -35}, {25, 0}, {15, 0}, {5, -35}}}},
    /* K */ {{{{5, -90}, {5, 0}}}, {{{5, -50}, {50, -90}}}, {{{5, -50}, {50, 0}}}},
    /* L */ {{{{5, -90}, {5, 0}, {50, 0}}}},
    /* M */ {{{{5, -90}, {5, 0}}}, {{{5, -90}, {25, -50}}}, {{{50, -90}, {25, -50}}}, {{{50, -90}, {50, 0}}}},
    /* N */ {{{{5, -90}, {5, 0}}}, {{{5, -90}, {50, 0}}}, {{{50, -90}, {50, 0}}}},
    /* O */ {{{{45, -90}, {10, -90}, {5, -85}, {5, -5}, {10, 0}, {40, 0}, {50, -5}, {50, -85}, {45, -90}}}},
    /* P */
    {{{{5, -90}, {5, -45}, {5, 0}}},
     {{{5, -90}, {30, -90}, {50, -75}, {50, -70}, {50, -55}, {45, -50}, {40, -45}, {5, -45}}}},
    /* Q */
    {{{{45, -90}, {10, -90}, {5, -85}, {5, -15}, {10, -10}, {40, -10}, {50, -15}, {50, -85}, {45, -90}}},
     {{{35, -25}, {50, 0}}}},
    /* R */
    {{{{5, -90}, {5, -45}, {5, 0}}},
     {{{5, -90}, {30, -90}, {50, -75}, {50, -70}, {50, -55}, {45, -50}, {25, -45}, {5, -45}}},
     {{{25, -45}, {55, 0}}, PenDown::pauseThenStartLine}},
    /* S */ {{{{50, -90}, {15, -90}, {5, -80}, {5, -65}, {15, -55}, {40, -55}, {50, -45}, {50, -10}, {40, 0}, {5, 0}}}},
    /* T */ {{{{30, -90}, {30, 0}}}, {{{5, -90}, {50, -90}}}},
    /* U */ {{{{5, -90}, {5, -10}, {15, 0}, {40, 0}, {50, -10}, {50, -90}}}},
    /* V */ {{{{5, -90}, {30, 0}, {50, -90}}}},
    /* W */ {{{{5, -90}, {20, 0}, {30, -50}, {40, 0}, {55, -90}}}},
    /* X */ {{{{5, -90}, {50, 0}}}, {{{50, -90}, {5, 0}}}},
    /* Y */ {{{{5, -90}, {30, -50}}}, {{{50, -90}, {5, 0}}}},
    /* Z */ {{{{5, -90}, {50, -90}, {5, 0}, {50, 0}}}},
}};

// The dot goes three pixels up and back over itself. Its first point only places the pen; the
// second is drawn at tail + 1 and the third at tail, so a tail of 4 gives widths 5 and 4.
const Glyph exclamationMark{{{{30, -90}, {30, -20}}},
                            {{{30, 0}, {30, -3}, {30, 0}}, PenDown::dotWithoutStartLine}};
// clang-format on

// Base points far off the canvas wrap around as 32-bit arithmetic does rather than overflow.
std::int32_t plus(std::int32_t value, std::int32_t offset) {
    // Unsigned addition wraps by definition, where signed overflow would be undefined. A negative
    // offset still subtracts: 100 and -90 give 10, while 2147483647 and 5 give -2147483644.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(offset));
}

// Writes a glyph as a hand would: a pause after every line but the last, so the letter appears
// line by line and the caller's next pause shows its last line.
void drawGlyph(Pen& pen, const Glyph& glyph, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    // True while the last line drawn has had no pause after it. It lives across strokes, so the
    // pause between two strokes is neither lost nor doubled. For A the five lines, start lines
    // included, get four pauses between them.
    bool lineWaitsForPause = false;
    // The pause comes before a line rather than after it, which is what leaves the glyph's last
    // line without one.
    const auto line = [&](Offset p, std::int32_t width) {
        if (lineWaitsForPause) {
            pen.delai(pacing::c);
        }
        pen.deplacement(plus(X, p.dx), plus(Y, p.dy), width);
        lineWaitsForPause = true;
    };
    for (const Stroke& stroke : glyph) {
        // The pause owed to the previous stroke is taken before the pen moves to the new one.
        // Clearing the flag keeps line() from pausing again at the start line.
        if (lineWaitsForPause) {
            pen.delai(pacing::c);
            lineWaitsForPause = false;
        }
        const Offset first = stroke.points.front();
        pen.positionner(plus(X, first.dx), plus(Y, first.dy));
        switch (stroke.penDown) {
        case PenDown::startLine:
            line(first, tail);
            break;
        // The pause between strokes has already been taken above, so R's leg starts after two
        // pauses in a row, where other strokes start after one.
        case PenDown::pauseThenStartLine:
            pen.delai(pacing::c);
            line(first, tail);
            break;
        case PenDown::dotWithoutStartLine:
            // The pen already stands on the first point, so this draws straight to the second. The
            // extra pixel goes through plus() so that an extreme tail wraps too.
            line(stroke.points.at(1), plus(tail, 1));
            break;
        }
        // Index of the first point still to be drawn: the start line has used up point 0, and the
        // dot has used points 0 and 1.
        const std::size_t rest = stroke.penDown == PenDown::dotWithoutStartLine ? 2 : 1;
        for (std::size_t i = rest; i < stroke.points.size(); ++i) {
            line(stroke.points[i], tail);
        }
    }
}

// The letter's distance from 'A' is its place in the table: 'R' gives 17. Only capitals fit; 'a'
// would give 32, and at() throws for anything outside the 26 entries.
void drawLetter(Pen& pen, char capital, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawGlyph(pen, letters.at(static_cast<std::size_t>(capital - 'A')), X, Y, tail);
}

} // namespace

// Matches a letter in either case and returns the table's own entry, which the caller must not
// free, or null when no entry matches.
const AlphabetLetter* findLetter(char16_t lettre) {
    for (const AlphabetLetter& letter : alphabet) {
        // The small letter lies as far from 'a' as the capital from 'A': G gives 'a' + 6, which is
        // 'g'. Accented letters are not folded, so é does not match E.
        const auto small = static_cast<char16_t>(letter.capital - u'A' + u'a');
        if (lettre == letter.capital || lettre == small) {
            return &letter;
        }
    }
    return nullptr;
}

// A character that findLetter() does not know draws nothing and takes no pause; the pen stays
// where it was. The position is the bottom-left base point of the letter, not its top.
void ecrirelettre(Pen& pen, char16_t lettre, std::int32_t positionner_x, std::int32_t positionner_y,
                  std::int32_t tail) {
    if (const AlphabetLetter* letter = findLetter(lettre)) {
        letter->draw(pen, positionner_x, positionner_y, tail);
    }
}

// This and the functions down to lettreZ share one signature and differ only in the table entry
// they draw.
void lettreA(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'A', X, Y, tail);
}
// The table is reached by the capital even where the function's name ends in a small letter, as
// here and in lettrec and lettrep.
void lettreb(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'B', X, Y, tail);
}
void lettrec(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'C', X, Y, tail);
}
void lettreD(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'D', X, Y, tail);
}
void lettreE(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'E', X, Y, tail);
}
void lettreF(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'F', X, Y, tail);
}
void lettreG(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'G', X, Y, tail);
}
void lettreH(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'H', X, Y, tail);
}
void lettreI(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'I', X, Y, tail);
}
void lettreJ(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'J', X, Y, tail);
}
void lettreK(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'K', X, Y, tail);
}
void lettreL(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'L', X, Y, tail);
}
void lettreM(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'M', X, Y, tail);
}
void lettreN(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'N', X, Y, tail);
}
// O is a single stroke that closes by ending on its first point, (45, -90).
void lettreO(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'O', X, Y, tail);
}
void lettrep(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'P', X, Y, tail);
}
// Q's bowl stops at -10, ten pixels above O's, so that only its tail reaches the base line.
void lettreQ(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'Q', X, Y, tail);
}
// The only letter with a pause of its own, taken before the leg.
void lettreR(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'R', X, Y, tail);
}
void lettreS(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'S', X, Y, tail);
}
void lettreT(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'T', X, Y, tail);
}
void lettreU(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'U', X, Y, tail);
}
void lettreV(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'V', X, Y, tail);
}
void lettreW(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'W', X, Y, tail);
}
void lettreX(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'X', X, Y, tail);
}
// The first arm stops at (30, -50), which lies exactly on the long second stroke from (50, -90) to
// (5, 0), so the two meet without a gap.
void lettreY(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'Y', X, Y, tail);
}
void lettreZ(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawLetter(pen, 'Z', X, Y, tail);
}

// Goes straight to drawGlyph() because the letter table holds only A to Z. At X = 100, Y = 200 and
// tail 4, the bar runs from (130, 110) to (130, 180); after a pause the dot goes from (130, 200)
// up to (130, 197) at width 5, then back at width 4.
void exclamation(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail) {
    drawGlyph(pen, exclamationMark, X, Y, tail);
}

} // namespace gorlo
