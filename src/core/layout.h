// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed places and paces of the notebook.

#include <array>
#include <cstdint>

namespace gorlo {

// Left edge of the cell of the word's k-th letter, above dash k.
inline constexpr std::int32_t pos1 = 300, pos2 = 380, pos3 = 460, pos4 = 540, pos5 = 620, pos6 = 700,
                              pos7 = 780, pos8 = 860, pos9 = 940, pos10 = 1020;
inline constexpr std::array<std::int32_t, 10> pos{pos1, pos2, pos3, pos4, pos5,
                                                  pos6, pos7, pos8, pos9, pos10};
// Base line of the letters written on the dashes.
inline constexpr std::int32_t posbas = 480;

// Pacing, in milliseconds: inside a dash, the head, between the strokes of a letter, one pixel step.
namespace pacing {
inline constexpr std::int32_t a = 65;
inline constexpr std::int32_t b = 50;
inline constexpr std::int32_t c = 80;
inline constexpr std::int32_t d = 2;
} // namespace pacing

// The notebook canvas, in pixels.
inline constexpr int notebookWidth = 1092;
inline constexpr int notebookHeight = 505;

} // namespace gorlo
