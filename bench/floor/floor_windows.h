// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The floor's windows, plain Qt widgets at the game's sizes: a main window with a menu bar, three
// labels and a 1092 x 505 canvas; a secondary window with a few labels and a button; and the start
// dialog with a name field, four radio buttons and "Jouer".

#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QWidget>

#include <optional>

namespace gorlo::floor {

// An image that strokes are drawn on, white until the first one.
class Canvas : public QWidget {
  public:
    explicit Canvas(QWidget* parent);
    void drawStroke(QPoint from, QPoint to, int width);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<QImage> image_;
};

class MainWindow : public QMainWindow {
  public:
    MainWindow();
    Canvas* canvas() const { return canvas_; }

  private:
    Canvas* canvas_;
};

// Hidden for the whole run, as the game's About, Help and Records windows are until asked for.
class SecondaryWindow : public QDialog {
  public:
    SecondaryWindow(QWidget* parent, QSize size, int lines);
};

class StartDialog : public QDialog {
    Q_OBJECT

  public:
    explicit StartDialog(QWidget* parent);

  signals:
    void play();
};

} // namespace gorlo::floor
