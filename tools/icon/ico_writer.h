// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Windows icon file: a directory of images, each one either a device-independent bitmap with its
// transparency mask or, for the big sizes, a whole PNG file.

#include "icon/indexed_image.h"

#include <QByteArray>
#include <QImage>

#include <vector>

namespace gorlo::icon {

struct IcoImage {
    int size = 0;         // pixels, square
    int bitsPerPixel = 0; // 4, 8 or 32
    QByteArray data;      // a bitmap from bitmapEntry() or a PNG file
};

// The bitmap of a 4- or 8-bit image, its palette included.
QByteArray bitmapEntry(const IndexedImage& image);

// The bitmap of a 32-bit image, straight alpha.
QByteArray bitmapEntry(const QImage& argb);

QByteArray icoFile(const std::vector<IcoImage>& images);

} // namespace gorlo::icon
