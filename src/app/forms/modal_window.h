// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame shared by the About, Help, Records and start windows: a fixed-size dialog with only a
// close box, opened modally without a nested event loop, so that the game's timer and drawing go on
// behind it.

#include <QDialog>

namespace gorlo {

class FramePlacement;

class ModalWindow : public QDialog {
    Q_OBJECT

  public:
    explicit ModalWindow(QWidget* parent = nullptr);

    // Shows the window application-modal and returns at once. The first opening centres the whole
    // frame on the desktop; every later one shows the window where it last stood.
    void openModal();

    // Closing only hides: the window keeps its native window from one opening to the next.
    void done(int result) override;

  signals:
    // The window was hidden, however that came about.
    void closed();

  protected:
    // Labels take the size of their text, which is only known once their fonts are resolved: done
    // once, when the window is polished on its way to the screen, so that a window the player never
    // opens costs nothing at start-up. A window that places things by its labels' sizes does so here,
    // after calling this.
    virtual void fitLabelsToText();

    bool event(QEvent* event) override;

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    FramePlacement* placement_;
    bool labelsFitted_ = false;
};

} // namespace gorlo
