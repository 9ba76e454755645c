// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small PNG encoder: the icon file needs 256-pixel PNGs at 4 and 8 bits per pixel with a palette,
// which Qt's own writer does not make, and the same bytes on every build.

#include "icon/indexed_image.h"

#include <QByteArray>
#include <QImage>

namespace gorlo::icon {

// 8-bit RGBA (the icon's 32 bits per pixel).
QByteArray encodePng(const QImage& argb);

// A palette image at the image's depth (4 or 8 bits), its transparent entry marked in a tRNS chunk.
QByteArray encodePng(const IndexedImage& image);

} // namespace gorlo::icon
