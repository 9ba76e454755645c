// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The C++ source that defines drawnIcons() (icon/icon_pixels.h) from the drawn pictures.

#include <QByteArray>
#include <QImage>

#include <vector>

namespace gorlo::icon {

// Square pictures, smallest first.
QByteArray pixelTableSource(const std::vector<QImage>& pictures);

} // namespace gorlo::icon
