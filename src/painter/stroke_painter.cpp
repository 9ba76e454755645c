// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "painter/stroke_painter.h"

#include <QPainter>
#include <QPen>

namespace gorlo {

// Keeps the pen's colour and position from call to call: Color and Move only set up the next Line,
// and a Line leaves the pen at its end point, so that consecutive lines join up.
QRect StrokePainter::apply(const gorlo::PenOp& op) {
    switch (op.kind) {
    case gorlo::OpKind::Color:
        color_ = QColor(op.color.r, op.color.g, op.color.b);
        return {};
    case gorlo::OpKind::Move:
        position_ = QPoint(op.x, op.y);
        return {};
    case gorlo::OpKind::Line: {
        const QPoint to(op.x, op.y);
        const int width = std::max(op.width, 1);
        {
            QPainter painter(image_);
            painter.setRenderHint(QPainter::Antialiasing);
            // Pixel centres sit half a pixel inside their squares: a line through them stays crisp.
            painter.translate(0.5, 0.5);
            painter.setPen(QPen(color_, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (position_ == to) {
                painter.drawPoint(to);
            } else {
                painter.drawLine(position_, to);
            }
        }
        // The round caps reach half the width past both ends, and the half-pixel shift and
        // antialiasing spread a little further: width 5 gives 5 / 2 + 2 = 4 pixels.
        const int margin = width / 2 + 2;
        const QRect dirty = QRect(position_, to).normalized().adjusted(-margin, -margin, margin, margin);
        position_ = to;
        return dirty;
    }
    default:
        return {};
    }
}

} // namespace gorlo
