// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/platform_choice.h"

namespace gorlo {

// A system with one window system: Qt's choice is the only one.
void choosePlatform(int, char**) {}

} // namespace gorlo
