// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks shared by the window tests: fonts by pixel size, allowing for the fonts a machine lacks, and
// colours as they are really painted.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontInfo>
#include <QImage>
#include <QMetaType>
#include <QStringList>
#include <QWidget>
#include <QWindow>

namespace gorlo::testkit {

// Where a family is missing, fontconfig gives its metric twin or else the desktop's sans.
inline QStringList acceptedFamilies(const QString& family) {
    if (family == QLatin1String("Tahoma")) {
        return {"Tahoma", "DejaVu Sans"};
    }
    if (family == QLatin1String("Times New Roman")) {
        return {"Times New Roman", "Liberation Serif"};
    }
    return {family};
}

struct Look {
    QString family;
    int pixelSize = 0;
    bool bold = false;
    bool underline = false;
};

} // namespace gorlo::testkit

Q_DECLARE_METATYPE(gorlo::testkit::Look)

namespace gorlo::testkit {

// Empty when the widget asks for the look and the font it really gets keeps its size and weight.
inline QString fontMismatch(const QWidget* widget, const Look& look) {
    const QFont font = widget->font();
    const QFontInfo real(font);
    QStringList problems;
    if (font.family() != look.family) {
        problems << QString("asks for %1").arg(font.family());
    }
    if (!acceptedFamilies(look.family).contains(real.family())) {
        problems << QString("gets %1").arg(real.family());
    }
    if (font.pixelSize() != look.pixelSize || real.pixelSize() != look.pixelSize) {
        problems << QString("%1 px, really %2 px").arg(font.pixelSize()).arg(real.pixelSize());
    }
    if (font.bold() != look.bold || real.bold() != look.bold) {
        problems << QString("bold %1").arg(real.bold());
    }
    if (font.underline() != look.underline) {
        problems << QString("underline %1").arg(font.underline());
    }
    return problems.join(", ");
}

// Glyph pixels that the text covers entirely carry the text colour unblended.
inline bool paintsColour(QWidget* widget, QColor colour) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour.rgb()) {
                return true;
            }
        }
    }
    return false;
}

// As the title bar's close box does it: the window system asks the window to close.
inline void closeByTitleBar(QWidget& window) {
    QCloseEvent event;
    event.setAccepted(false);
    QCoreApplication::sendEvent(window.windowHandle(), &event);
}

} // namespace gorlo::testkit
