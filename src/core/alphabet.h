// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's hand-drawn alphabet: 26 capitals and an exclamation mark, each 90 pixels high,
// drawn line by line from a base point at the bottom-left of the letter's cell.

#include "core/pen.h"

#include <array>
#include <string_view>

namespace gorlo {

// Writes one letter; a and A draw the same capital, any other code draws nothing.
void ecrirelettre(Pen& pen, char16_t lettre, std::int32_t positionner_x, std::int32_t positionner_y,
                  std::int32_t tail);

void lettreA(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreb(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettrec(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreD(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreE(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreF(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreG(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreH(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreI(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreJ(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreK(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreL(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreM(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreN(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreO(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettrep(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreQ(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreR(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreS(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreT(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreU(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreV(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreW(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreX(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreY(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void lettreZ(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);
void exclamation(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);

using LetterRoutine = void (*)(Pen& pen, std::int32_t X, std::int32_t Y, std::int32_t tail);

// One letter of the alphabet: its capital and the routine that draws it, with that routine's name.
struct AlphabetLetter {
    char16_t capital;
    std::string_view routineName;
    LetterRoutine draw;
};

// The 26 letters from A to Z: the one list that every writer and checker of letters reads.
inline constexpr std::array<AlphabetLetter, 26> alphabet{{
    {u'A', "lettreA", lettreA}, {u'B', "lettreb", lettreb}, {u'C', "lettrec", lettrec},
    {u'D', "lettreD", lettreD}, {u'E', "lettreE", lettreE}, {u'F', "lettreF", lettreF},
    {u'G', "lettreG", lettreG}, {u'H', "lettreH", lettreH}, {u'I', "lettreI", lettreI},
    {u'J', "lettreJ", lettreJ}, {u'K', "lettreK", lettreK}, {u'L', "lettreL", lettreL},
    {u'M', "lettreM", lettreM}, {u'N', "lettreN", lettreN}, {u'O', "lettreO", lettreO},
    {u'P', "lettrep", lettrep}, {u'Q', "lettreQ", lettreQ}, {u'R', "lettreR", lettreR},
    {u'S', "lettreS", lettreS}, {u'T', "lettreT", lettreT}, {u'U', "lettreU", lettreU},
    {u'V', "lettreV", lettreV}, {u'W', "lettreW", lettreW}, {u'X', "lettreX", lettreX},
    {u'Y', "lettreY", lettreY}, {u'Z', "lettreZ", lettreZ},
}};

// The alphabet's entry for a capital or its small letter; none for any other code.
const AlphabetLetter* findLetter(char16_t lettre);

} // namespace gorlo
