// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game knows keys by their classic virtual-key codes (F2 is 113); this maps Qt's keys onto them.

#include <cstdint>

namespace gorlo {

// 0 for a key that has no code here.
std::uint16_t virtualKeyCode(int qtKey);

} // namespace gorlo
