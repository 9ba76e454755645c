// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/forms/modal_window.h"

#include "app/platform/frame_placement.h"
#include "app/platform/native_caption.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>

namespace gorlo {

ModalWindow::ModalWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    // Only the main window's closing ends the program; the start dialog asks for it explicitly.
    setAttribute(Qt::WA_QuitOnClose, false);
    placement_ = new FramePlacement(this);
}

void ModalWindow::openModal() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // Modality can only change while the window is hidden.
    setWindowModality(Qt::ApplicationModal);
    create();
    placement_->beforeShow();
    if (windowTitle().isEmpty()) {
        emptyNativeCaption(this);
    }
    show();
    raise();
    activateWindow();
    placement_->afterShow();
}

void ModalWindow::done(int result) {
    // QDialog would close the window for good, native window and all; hidden, it is reused.
    setResult(result);
    hide();
    emit finished(result);
    if (result == Accepted) {
        emit accepted();
    } else if (result == Rejected) {
        emit rejected();
    }
}

void ModalWindow::keyPressEvent(QKeyEvent* event) {
    // None of the game's windows has a default or a cancel button: Escape closes nothing and Enter
    // presses nothing but a focused push button, which takes the key itself.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void ModalWindow::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event); // hides the window
    // An accepted close would also destroy the native window, and Qt 6.4 then keeps one stale focus
    // connection per opening: the memory grows each time the window is closed. Hidden, it is reused.
    event->ignore();
}

void ModalWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // These windows have no minimise box, but some window managers (KDE's KWin) offer one on every
    // framed window whatever the window asks. Minimised, a modal window would leave the player with
    // nothing to answer: it comes straight back.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isMinimized()) {
                    setWindowState(windowState() & ~Qt::WindowMinimized);
                    show();
                    raise();
                    activateWindow();
                }
            },
            Qt::QueuedConnection);
    }
}

void ModalWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous hide is the window system iconifying us: the window is still open.
    if (!event->spontaneous()) {
        emit closed();
    }
}

bool ModalWindow::event(QEvent* event) {
    // Qt asks every new widget to polish itself as soon as the event loop runs, which would fit the
    // labels of windows the player may never open while the first one is painted: a window is
    // polished on its way to the screen anyway.
    if (event->type() == QEvent::PolishRequest && !labelsFitted_) {
        return true;
    }
    const bool handled = QDialog::event(event);
    // Qt polishes a window once, before it is first shown, or when asked for its size hints.
    if (event->type() == QEvent::Polish && !labelsFitted_) {
        labelsFitted_ = true;
        fitLabelsToText();
    }
    return handled;
}

void ModalWindow::fitLabelsToText() {
    for (QLabel* label : findChildren<QLabel*>()) {
        label->adjustSize();
    }
}

} // namespace gorlo
