// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon/indexed_image.h"

#include "icon/icon_colours.h"

#include <limits>

namespace gorlo::icon {

namespace {

// Sixteen colours: transparency, the page's own colours, greys for the soft edges of the strokes, and
// the bright colours the game writes with.
std::vector<QRgb> sixteenColours() {
    return {
        qRgba(0, 0, 0, 0),   qRgb(0, 0, 0),       qRgb(64, 64, 64),    qRgb(96, 96, 96),  pageEdge,
        qRgb(160, 160, 160), qRgb(192, 192, 192), qRgb(224, 224, 224), pageWhite,         ruleBlue,
        marginRed,           qRgb(255, 0, 0),     qRgb(0, 0, 255),     qRgb(0, 255, 255), qRgb(0, 0, 128),
        qRgb(255, 255, 0),
    };
}

// 256 colours: transparency, the page's rules, a 6 x 6 x 6 colour cube and a ramp of 37 greys between
// its black and white.
std::vector<QRgb> twoHundredFiftySixColours() {
    std::vector<QRgb> palette{qRgba(0, 0, 0, 0), ruleBlue, marginRed};
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                palette.push_back(qRgb(r * 51, g * 51, b * 51));
            }
        }
    }
    for (int i = 1; i <= 37; ++i) {
        const int grey = (i * 255 + 19) / 38;
        palette.push_back(qRgb(grey, grey, grey));
    }
    return palette;
}

int distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

std::uint8_t nearestOpaque(const std::vector<QRgb>& palette, QRgb colour) {
    std::size_t best = 1;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 1; i < palette.size(); ++i) {
        const int d = distance(palette[i], colour);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return static_cast<std::uint8_t>(best);
}

} // namespace

IndexedImage toIndexed(const QImage& argb, int bitsPerPixel) {
    const QImage source = argb.convertToFormat(QImage::Format_ARGB32);
    IndexedImage out;
    out.width = source.width();
    out.height = source.height();
    out.bitsPerPixel = bitsPerPixel;
    out.palette = bitsPerPixel == 4 ? sixteenColours() : twoHundredFiftySixColours();
    out.indices.reserve(static_cast<std::size_t>(out.width * out.height));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const QRgb pixel = source.pixel(x, y);
            out.indices.push_back(qAlpha(pixel) < 128 ? 0 : nearestOpaque(out.palette, pixel));
        }
    }
    return out;
}

} // namespace gorlo::icon
