#include "modal_window.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <algorithm>

ModalWindow::ModalWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    // Only the main window's closing ends the program; the start dialog asks for it explicitly.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void ModalWindow::openModal() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // Modality can only change while the window is hidden.
    setWindowModality(Qt::ApplicationModal);
    if (!placed_) {
        placed_ = true;
        settling_ = true;
        centreFrameOnDesktop();
    }
    show();
    raise();
    activateWindow();
    settleFirstPlacement();
}

void ModalWindow::centreFrameOnDesktop() {
    create();
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QSize outer = size().grownBy(frame);
    const QRect desktop = screen()->availableGeometry();
    // A frame larger than the desktop keeps its title bar reachable at the top-left corner.
    const QPoint frameTopLeft(desktop.left() + std::max(0, (desktop.width() - outer.width()) / 2),
                              desktop.top() + std::max(0, (desktop.height() - outer.height()) / 2));
    setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), size()));
    centredFrame_ = outer;
}

void ModalWindow::settleFirstPlacement() {
    if (!settling_ || !isVisible()) {
        return;
    }
    if (frameGeometry().size() != centredFrame_) {
        settling_ = false;
        centreFrameOnDesktop();
    }
}

bool ModalWindow::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        settleFirstPlacement();
        break;
    case QEvent::WindowActivate:
        // By the time the window is active its frame is known; the user owns the place from now on.
        settleFirstPlacement();
        settling_ = false;
        break;
    default:
        break;
    }
    return handled;
}

void ModalWindow::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event); // hides the window
    // An accepted close would also destroy the native window, and Qt 6.4 then keeps one stale focus
    // connection per opening: the memory grows each time the window is closed. Hidden, it is reused.
    event->ignore();
}

void ModalWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous hide is the window system iconifying us: the window is still open.
    if (!event->spontaneous()) {
        emit closed();
    }
}

void ModalWindow::fitLabelsToText() {
    ensurePolished();
    for (QLabel* label : findChildren<QLabel*>()) {
        label->adjustSize();
    }
}
