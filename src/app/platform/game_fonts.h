// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts the windows are laid out for. Tahoma is rarely installed on Linux; Wine's Tahoma, made to
// its metrics, is used when it is there, so that every Tahoma text keeps its width.

#include <QString>

namespace gorlo {

// Where Debian's fonts-wine puts its Tahoma.
inline const QString wineTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

// Makes the font file known to the application; a missing or unreadable file leaves the fonts as
// they were, without a word. Needs the application object. True if the font was added.
bool registerGameFont(const QString& path = wineTahoma);

} // namespace gorlo
