// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture of the game's icon: the gallows and the whole hanged man, drawn by the game's own routines
// and its own pen, on a page of the notebook.

#include <QImage>

namespace gorlo::icon {

// A square picture `size` pixels wide, in ARGB32 with straight (not premultiplied) alpha.
QImage drawIcon(int size);

} // namespace gorlo::icon
