// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the keyboard reaches a window's menu bar, as the system's own applications do it.

namespace gorlo {

enum class MenuKeyboard {
    // The Linux desktops: F10 opens the first menu, its first item selected, and Escape in a menu
    // that the bar does not hold the keyboard for (opened by F10 or by the mouse) closes it and gives
    // the keys back at once.
    OpenFirstMenu,
    // Windows: F10 selects the bar as a lone Alt does, Down or Enter then opens the menu, and Escape
    // in any menu steps back to the bar, then out of it.
    SelectBar,
};

MenuKeyboard menuKeyboard();

} // namespace gorlo
