// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pen scripts as short lines of text, so that a failed comparison shows which operation differs.

#include "core/pen.h"
#include "trace/pen_text.h"

#include <QString>
#include <QStringList>

#include <numeric>

namespace gorlo::testkit {

// The very line gorlo-trace prints for the operation.
inline QString opText(const gorlo::PenOp& op) {
    return QString::fromStdString(gorlo::trace::formatOp(op));
}

inline QStringList text(const gorlo::PenScript& script) {
    QStringList lines;
    for (const gorlo::PenOp& op : script) {
        lines << opText(op);
    }
    return lines;
}

inline gorlo::PenScript only(const gorlo::PenScript& script, gorlo::OpKind kind) {
    gorlo::PenScript out;
    for (const gorlo::PenOp& op : script) {
        if (op.kind == kind) {
            out.push_back(op);
        }
    }
    return out;
}

// Pauses of one length, or of any length when ms is negative.
inline int pauseCount(const gorlo::PenScript& script, int ms = -1) {
    int count = 0;
    for (const gorlo::PenOp& op : only(script, gorlo::OpKind::Pause)) {
        count += (ms < 0 || op.x == ms) ? 1 : 0;
    }
    return count;
}

inline long pauseSum(const gorlo::PenScript& script) {
    const gorlo::PenScript pauses = only(script, gorlo::OpKind::Pause);
    return std::accumulate(pauses.begin(), pauses.end(), 0L,
                           [](long sum, const gorlo::PenOp& op) { return sum + op.x; });
}

} // namespace gorlo::testkit
