// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pen operation as one line of text, the form trace files and test messages share.

#include "core/pen.h"

#include <string>

namespace gorlo::trace {

// "move 10 445", "line 10 446 3", "pause 2", "color 255 0 0", "cue sonok", "label3 show" ...
std::string formatOp(const PenOp& op);

} // namespace gorlo::trace
