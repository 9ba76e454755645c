// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of the icon's notebook page, shared by the painter and by the 16- and 256-colour
// palettes, which must hold them to keep the page's look at the old depths.

#include <QRgb>

namespace gorlo::icon {

inline constexpr QRgb pageWhite = 0xFFFFFFFF;
inline constexpr QRgb pageEdge = 0xFF808080;
inline constexpr QRgb ruleBlue = 0xFFB4D0F0;
inline constexpr QRgb marginRed = 0xFFF08C8C;

} // namespace gorlo::icon
