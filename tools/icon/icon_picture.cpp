// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon/icon_picture.h"

#include "core/gallows.h"
#include "icon/icon_colours.h"
#include "painter/stroke_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gorlo::icon {

namespace {

using namespace gorlo;

// The notebook at the end of a lost game: the gallows, then the seven parts in the order they come.
PenScript wholeFigure() {
    Pen pen;
    pen.setColor(black);
    std::int32_t bois = 1;
    boisdugorlo(pen, bois);
    for (const FigurePart& part : figureParts) {
        part.draw(pen);
    }
    return pen.take();
}

// The points the pen goes through, without the widths: the picture is framed on its skeleton.
QRect skeletonBounds(const PenScript& script) {
    QRect bounds;
    for (const PenOp& op : script) {
        if (op.kind == OpKind::Move || op.kind == OpKind::Line) {
            bounds |= QRect(op.x, op.y, 1, 1);
        }
    }
    return bounds;
}

// How thick a stroke of the game's pen looks on the icon, in icon pixels. A plain reduction would make
// the 3-pixel gallows vanish at 16 pixels, so the pens grow with the icon but never get thinner than
// what still reads as a line.
double widthOnIcon(int penWidth, int size) {
    return std::max(1.3, penWidth * size / 108.0);
}

// Strokes drawn this many times finer than the icon's pixels, then averaged down: each pixel step of
// the gallows is a separate round-ended stroke, and only a fine raster keeps their overlaps smooth.
constexpr double finePixelsPerIconPixel = 8.0;

struct Page {
    QRectF sheet;   // the white sheet, in icon pixels
    QRectF drawing; // where the drawing may go inside it
};

Page pageFor(int size) {
    const double margin = std::max(1.0, std::round(size / 16.0));
    const QRectF sheet(margin, margin, size - 2 * margin, size - 2 * margin);
    const double padding = std::max(1.0, std::round(size / 12.0));
    return {sheet, sheet.adjusted(padding, padding, -padding, -padding)};
}

// A page of a school notebook: pale blue rules and a red margin, where the icon is big enough to show
// them without blurring the figure.
void paintSheet(QImage& image, const QRectF& sheet, int size) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double border = std::max(1.0, size / 64.0);
    const double radius = size / 10.0;
    const QRectF outline = sheet.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(pageWhite));
    painter.drawRoundedRect(outline, radius, radius);
    if (size >= 48) {
        QPainterPath page;
        page.addRoundedRect(outline, radius, radius);
        painter.setClipPath(page);
        const double rule = std::max(1.0, size / 128.0);
        painter.setPen(QPen(QColor(ruleBlue), rule));
        const double spacing = sheet.height() / 8.0;
        for (double y = sheet.top() + spacing; y < sheet.bottom() - spacing / 2; y += spacing) {
            painter.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
        }
        painter.setPen(QPen(QColor(marginRed), rule));
        const double marginX = sheet.left() + sheet.width() / 7.0;
        painter.drawLine(QPointF(marginX, sheet.top()), QPointF(marginX, sheet.bottom()));
        painter.setClipping(false);
    }
    painter.setPen(QPen(QColor(pageEdge), border));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline, radius, radius);
}

// Draws the figure's strokes with the notebook's painter on a transparent layer, `scale` icon pixels
// per canvas pixel, and returns it reduced to icon pixels.
QImage drawingLayer(const PenScript& script, const QRect& skeleton, double scale, int size) {
    int widest = 1;
    for (const PenOp& op : script) {
        widest = std::max(widest, op.width);
    }
    const int ink = static_cast<int>(std::ceil(widthOnIcon(widest, size) / scale / 2.0)) + 2;
    const QRect canvas = skeleton.adjusted(-ink, -ink, ink, ink);
    const int finePerCanvas = std::max(1, static_cast<int>(std::ceil(finePixelsPerIconPixel * scale)));

    QImage fine(canvas.size() * finePerCanvas, QImage::Format_ARGB32_Premultiplied);
    fine.setDevicePixelRatio(finePerCanvas);
    fine.fill(Qt::transparent);
    StrokePainter painter(&fine);
    for (PenOp op : script) {
        op.x -= canvas.left();
        op.y -= canvas.top();
        op.width = std::max(1, static_cast<int>(std::lround(widthOnIcon(op.width, size) / scale)));
        painter.apply(op);
    }
    fine.setDevicePixelRatio(1.0);
    const QSize onIcon(static_cast<int>(std::lround(canvas.width() * scale)),
                       static_cast<int>(std::lround(canvas.height() * scale)));
    return fine.scaled(onIcon, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage drawIcon(int size) {
    const PenScript script = wholeFigure();
    const QRect skeleton = skeletonBounds(script);
    const Page page = pageFor(size);
    const double scale =
        std::min(page.drawing.width() / skeleton.width(), page.drawing.height() / skeleton.height());

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    paintSheet(image, page.sheet, size);

    const QImage layer = drawingLayer(script, skeleton, scale, size);
    // Centre the skeleton, not the ink: the layer has the same margin of ink on every side.
    const QPointF centre = page.drawing.center();
    const QPoint topLeft(static_cast<int>(std::lround(centre.x() - layer.width() / 2.0)),
                         static_cast<int>(std::lround(centre.y() - layer.height() / 2.0)));
    QPainter painter(&image);
    painter.drawImage(topLeft, layer);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace gorlo::icon
