// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window whose title bar stays empty. Qt never leaves a native title empty: it writes the
// application's name where the title is empty, so on X11 and on Windows the window system is told the
// empty title directly. On Wayland the title is a blank, the closest that Qt lets through.

class QWidget;

namespace gorlo {

// Empties the title the window system shows for `window`, whose own title is empty. Call it after the
// native window exists and at each showing.
void emptyNativeCaption(QWidget* window);

} // namespace gorlo
