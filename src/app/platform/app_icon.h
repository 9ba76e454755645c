// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's icon, the gallows and the hanged man drawn with the game's own pen, at every size the
// desktop asks for.

#include <QIcon>

namespace gorlo {

QIcon gorloIcon();

} // namespace gorlo
