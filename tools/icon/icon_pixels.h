// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's icon as the build drew it, ready to hand to the window system: one table of pixels per
// size, row by row, each pixel a 32-bit 0xAARRGGBB value with straight (not premultiplied) alpha, as
// in the PNG files drawn beside it. The tables are compiled into the program, so nothing is decoded
// or converted when the game starts.

#include <cstdint>
#include <span>

namespace gorlo::icon {

struct DrawnIcon {
    int size = 0; // pixels, square
    const std::uint32_t* pixels = nullptr;
};

// Every drawn size, smallest first.
std::span<const DrawnIcon> drawnIcons();

} // namespace gorlo::icon
