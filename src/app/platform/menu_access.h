// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What F10 does to a window's menu bar, as the system's own applications do it: on the Linux desktops
// it opens the first menu, its first item selected; on Windows it selects the bar, as a lone Alt does,
// and Down or Enter then opens the menu.

namespace gorlo {

enum class F10Access { OpenFirstMenu, SelectBar };

F10Access f10Access();

} // namespace gorlo
