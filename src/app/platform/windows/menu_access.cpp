// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/menu_access.h"

namespace gorlo {

// Windows' own menus take F10 as they take a lone Alt. Qt draws its menu bars itself, so Windows does
// not do it for the game: the game does it the same way.
MenuKeyboard menuKeyboard() {
    return MenuKeyboard::SelectBar;
}

} // namespace gorlo
