// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "floor_windows.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace gorlo::floor {

namespace {

// Builds the floor's windows from plain widgets at fixed pixel positions, with no layouts for
// their contents. A stroke goes into the canvas's image first and then to the screen, and
// paintEvent copies from that image whatever part has to be redrawn. Widgets made with new belong
// to Qt's parent-child tree, so nothing here deletes them. The start dialog does not act on
// "Jouer" itself: it passes the click on as its play signal.
QFont pixelFont(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* label(QWidget* parent, const QString& text, QRect place, const QFont& font) {
    auto* shown = new QLabel(text, parent);
    shown->setGeometry(place);
    shown->setFont(font);
    return shown;
}

} // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 56, 1092, 505);
}

void Canvas::drawStroke(QPoint from, QPoint to, int width) {
    if (!image_) {
        // Made at the first stroke with the size the canvas has then; its pixels are uninitialised
        // until the fill.
        image_.emplace(size(), QImage::Format_RGB32);
        image_->fill(Qt::white);
    }
    QPainter painter(&*image_);
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    // repaint() runs paintEvent before it returns, and that reads the image, so the painter must
    // let go of it first.
    painter.end();
    repaint();
}

void Canvas::paintEvent(QPaintEvent* event) {
    if (image_) {
        // Source and target are the same rectangle, so the image lands unshifted and only the
        // exposed part is copied.
        QPainter(this).drawImage(event->rect(), *image_, event->rect());
    }
}

MainWindow::MainWindow() {
    setWindowTitle(QStringLiteral("GORLO"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("?"));
    help->addAction(QStringLiteral("Aide"));
    help->addAction(QStringLiteral("A propos"));
    QMenu* options = menuBar()->addMenu(QStringLiteral("Option"));
    options->addAction(QStringLiteral("Nouveau jeu"));
    options->addAction(QStringLiteral("Niveau"));
    options->addAction(QStringLiteral("Voir les records"));

    auto* central = new QWidget;
    central->setFixedSize(1094, 560);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    // Child widgets inherit this palette, which is why the canvas looks white before it has an
    // image.
    setPalette(white);
    label(central, QStringLiteral("JEU DU GORLO"), {435, 8, 284, 42}, pixelFont("Tahoma", 35, true));
    label(central, QStringLiteral("Par Quintrax"), {1009, -2, 94, 16}, pixelFont("Tahoma", 13, true));
    label(central, QStringLiteral("Nouveau jeu"), {35, 8, 92, 16}, pixelFont("Tahoma", 13, true))->hide();
    canvas_ = new Canvas(central);
    setCentralWidget(central);
    // The hint adds the menu bar to the central widget's fixed size, so this must come after both
    // are in place.
    setFixedSize(sizeHint());
}

SecondaryWindow::SecondaryWindow(QWidget* parent, QSize size, int lines) : QDialog(parent) {
    setFixedSize(size);
    for (int line = 0; line < lines; ++line) {
        // Rows are 24 pixels apart: with ten lines, the last is "Ligne 10" at y = 20 + 24 * 9 =
        // 236.
        label(this, QStringLiteral("Ligne %1").arg(line + 1), {20, 20 + 24 * line, 300, 20},
              pixelFont("Times New Roman", 16, false));
    }
    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    close->setGeometry(size.width() - 100, size.height() - 40, 80, 25);
}

StartDialog::StartDialog(QWidget* parent) : QDialog(parent) {
    setFixedSize(544, 197);
    setWindowModality(Qt::ApplicationModal);
    const QFont title = pixelFont("Times New Roman", 24, true);
    label(this, QStringLiteral("Nom du joueur:"), {20, 24, 162, 26}, title);
    label(this, QStringLiteral("NIVEAU"), {208, 99, 81, 24}, pixelFont("Times New Roman", 21, true));
    auto* name = new QLineEdit(this);
    name->setGeometry(196, 29, 161, 21);
    auto* levels = new QButtonGroup(this);
    const char* names[] = {"Facile", "Moyen", "Difficile", "Aléatoire"};
    for (int i = 0; i < 4; ++i) {
        auto* level = new QRadioButton(QString::fromUtf8(names[i]), this);
        // The four buttons start at x = 31, 161, 291 and 421.
        level->setGeometry(31 + 130 * i, 144, 113, 17);
        level->setFont(pixelFont("Times New Roman", 21, false));
        levels->addButton(level);
        level->setChecked(i == 0);
    }
    auto* jouer = new QPushButton(QStringLiteral("Jouer"), this);
    jouer->setGeometry(440, 72, 75, 25);
    connect(jouer, &QPushButton::clicked, this, &StartDialog::play);
    name->setFocus();
}

} // namespace gorlo::floor
