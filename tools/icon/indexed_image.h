// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The icon reduced to a palette of 16 or 256 colours, for the old Windows depths of 4 and 8 bits.

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace gorlo::icon {

struct IndexedImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<QRgb> palette;         // entry 0 is the transparent one, with alpha 0
    std::vector<std::uint8_t> indices; // row by row, top row first
    bool isTransparent(int x, int y) const { return indices[static_cast<std::size_t>(y * width + x)] == 0; }
};

// `bitsPerPixel` is 4 or 8. Pixels less than half opaque become the transparent entry; the others take
// the nearest palette colour.
IndexedImage toIndexed(const QImage& argb, int bitsPerPixel);

} // namespace gorlo::icon
