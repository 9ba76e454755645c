/*
 * Renders pen operations as text and filters or totals them by kind, for tests that check what a
 * pen has recorded. text runs opText over a script in order, giving one line per operation, so two
 * scripts can be compared as string lists. The pause helpers filter with only first, then count or
 * add up what is left. No state is kept, and the scripts passed in are left unchanged.
 */
#pragma once
// Pen scripts as short lines of text, so that a failed comparison shows which operation differs.

#include "pen.h"

#include <QString>
#include <QStringList>

#include <numeric>

namespace scripttext {

inline QString opText(const gorlo::PenOp& op) {
    using gorlo::OpKind;
    switch (op.kind) {
    case OpKind::Color:
        return QStringLiteral("color %1 %2 %3").arg(op.color.r).arg(op.color.g).arg(op.color.b);
    case OpKind::Move:
        return QStringLiteral("move %1 %2").arg(op.x).arg(op.y);
    case OpKind::Line:
        return QStringLiteral("line %1 %2 %3").arg(op.x).arg(op.y).arg(op.width);
    case OpKind::Pause:
        // A pause carries its length in x, the field a move uses for its column; pauseCount and
        // pauseSum read it there too.
        return QStringLiteral("pause %1").arg(op.x);
    case OpKind::StartCue:
        return QStringLiteral("cue %1").arg(QString::fromLatin1(gorlo::cueName(op.cue)));
    case OpKind::ShowLabel3:
        return QStringLiteral("label3 show");
    case OpKind::HideLabel3:
        return QStringLiteral("label3 hide");
    case OpKind::RepaintLabels:
        return QStringLiteral("labels repaint");
    }
    // Reached only by a kind that no case names; text then holds an empty line in that place.
    return {};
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
    // The 0L start makes the running sum a long; a script without pauses gives 0.
    return std::accumulate(pauses.begin(), pauses.end(), 0L,
                           [](long sum, const gorlo::PenOp& op) { return sum + op.x; });
}

} // namespace scripttext
