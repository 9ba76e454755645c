// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame Windows shows around a top-level window, in the window's pixels. Windows' own word is
// asked for where Qt only guesses: Qt takes the side and bottom borders for the invisible ones that
// Windows' desktop composer leaves to grab for resizing, which without the composer (in Wine, for one)
// are drawn and seen. Elsewhere there is no such word, and the answer is none.

#include <QMargins>

#include <optional>

class QWindow;

namespace gorlo {

std::optional<QMargins> windowsVisibleFrame(const QWindow& window);

} // namespace gorlo
