// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/app_icon.h"

#include "icon/icon_pixels.h"

#include <QImage>
#include <QPixmap>

namespace gorlo {

QIcon gorloIcon() {
    QIcon icon;
    for (const icon::DrawnIcon& drawn : icon::drawnIcons()) {
        // The pixmaps read the program's own tables, as they stand: nothing is decoded or copied. Kept
        // in straight alpha, the form an X11 window icon takes, Qt sends them on without converting.
        const QImage pixels(reinterpret_cast<const uchar*>(drawn.pixels), drawn.size, drawn.size,
                            drawn.size * 4, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(pixels, Qt::NoFormatConversion));
    }
    return icon;
}

} // namespace gorlo
