// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gallows, grown one pixel at a time, and the seven parts of the hanged figure.

#include "core/pen.h"

#include <array>
#include <string_view>

namespace gorlo {

// Draws the whole gallows when bois is 1 and leaves it at 7; otherwise draws nothing.
void boisdugorlo(Pen& pen, std::int32_t& bois);

void tetegorlo(Pen& pen);
void cougorlo(Pen& pen);
void brasgauchegorlo(Pen& pen);
void brasdroitgorlo(Pen& pen);
void troncgorlo(Pen& pen);
void piedgauchegorlo(Pen& pen);
void pieddroitgorlo(Pen& pen);

// One part of the hanged figure: the routine that draws it, with that routine's name.
struct FigurePart {
    std::string_view routineName;
    void (*draw)(Pen& pen);
};

// The seven parts in the order wrong letters add them: the head first, the right leg last.
inline constexpr std::array<FigurePart, 7> figureParts{{
    {"tetegorlo", tetegorlo},
    {"cougorlo", cougorlo},
    {"brasgauchegorlo", brasgauchegorlo},
    {"brasdroitgorlo", brasdroitgorlo},
    {"troncgorlo", troncgorlo},
    {"piedgauchegorlo", piedgauchegorlo},
    {"pieddroitgorlo", pieddroitgorlo},
}};

// v / den rounded to the nearest whole number, an exact half going to the even neighbour.
std::int32_t R(std::int32_t v, std::int32_t den);

} // namespace gorlo
