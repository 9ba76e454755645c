// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/menu_access.h"

namespace gorlo {

// As in the GNOME and KDE applications: the keyboard's and the screen readers' way into a menu bar.
MenuKeyboard menuKeyboard() {
    return MenuKeyboard::OpenFirstMenu;
}

} // namespace gorlo
