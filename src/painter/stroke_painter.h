// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the strokes of a pen script into an image: round ends, so that one wide stroke can whiten the
// whole notebook, and clipped at the image's edges.

#include "core/pen.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

namespace gorlo {

class StrokePainter {
  public:
    // The image is in canvas pixels times its device pixel ratio.
    explicit StrokePainter(QImage* image) : image_(image) {}

    // Applies a colour, move or line; returns the canvas rectangle it may have changed (empty if none).
    QRect apply(const gorlo::PenOp& op);

  private:
    QImage* image_;
    QColor color_ = Qt::black;
    QPoint position_;
};

} // namespace gorlo
