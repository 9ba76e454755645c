// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/game_fonts.h"

#include <QFileInfo>
#include <QFontDatabase>

namespace gorlo {

bool registerGameFont(const QString& path) {
    // Only the regular face: Wine's bold Tahoma draws at regular weight, so bold Tahoma text is left
    // to the font engine's emboldening, which stays visibly bold.
    if (!QFileInfo(path).isReadable()) {
        return false;
    }
    return QFontDatabase::addApplicationFont(path) >= 0;
}

} // namespace gorlo
