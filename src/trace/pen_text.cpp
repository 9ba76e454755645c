// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/pen_text.h"

namespace gorlo::trace {

// The keyword names the kind, and only the fields that kind uses follow it. A Pause has its single
// number in x, so x = 2 gives "pause 2".
std::string formatOp(const PenOp& op) {
    using std::to_string;
    switch (op.kind) {
    case OpKind::Color:
        return "color " + to_string(op.color.r) + " " + to_string(op.color.g) + " " + to_string(op.color.b);
    case OpKind::Move:
        return "move " + to_string(op.x) + " " + to_string(op.y);
    case OpKind::Line:
        return "line " + to_string(op.x) + " " + to_string(op.y) + " " + to_string(op.width);
    case OpKind::Pause:
        return "pause " + to_string(op.x);
    case OpKind::StartCue:
        return std::string("cue ") + cueName(op.cue);
    case OpKind::ShowLabel3:
        return "label3 show";
    case OpKind::HideLabel3:
        return "label3 hide";
    case OpKind::RepaintLabels:
        return "labels repaint";
    }
    // Reached only by a value outside the cases above. Without a default label, compilers that
    // check switches can warn when a new kind has no case.
    return {};
}

} // namespace gorlo::trace
