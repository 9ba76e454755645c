// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/frame_placement.h"

#include "app/platform/visible_frame.h"
#include "app/platform/x11_window_manager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace gorlo {

FramePlacement::FramePlacement(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
}

FramePlacement::~FramePlacement() {
    stopSettling();
}

void FramePlacement::beforeShow() {
    if (placed_) {
        return;
    }
    placed_ = true;
    settling_ = true;
    // On X11 the window manager announces the frame in _NET_FRAME_EXTENTS, possibly after the window
    // is already up and active; when it does, the first placement listens for its word.
    wmAnnouncesFrames_ = x11::windowManagerAnnouncesFrames();
    if (wmAnnouncesFrames_) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        listening_ = true;
    }
    centreFrameOnDesktop();
}

void FramePlacement::afterShow() {
    settleFirstPlacement();
}

std::optional<QMargins> FramePlacement::frameMargins() const {
    const QWindow* handle = window_->windowHandle();
    if (handle == nullptr) {
        return QMargins();
    }
    if (const std::optional<QMargins> shown = windowsVisibleFrame(*handle)) {
        return shown;
    }
    // The window manager's own word, read afresh: Qt takes note of a new frame only when the window
    // next moves, and may guess it from the window tree before the frame is finished.
    if (wmAnnouncesFrames_) {
        // Not told yet: the frame is still to come.
        return x11::announcedFrame(*handle);
    }
    return handle->frameMargins();
}

void FramePlacement::centreFrameOnDesktop() {
    const QMargins frame = frameMargins().value_or(QMargins());
    const QSize client = window_->size();
    const QSize outer = client.grownBy(frame);
    const QRect desktop = window_->screen()->availableGeometry();
    // A frame larger than the desktop keeps its title bar reachable at the top-left corner. On Wayland
    // a client cannot place its windows at all: the position is ignored and the compositor places
    // them (sway and weston centre a dialog-sized window), which is as close as Wayland allows.
    const QPoint frameTopLeft(desktop.left() + std::max(0, (desktop.width() - outer.width()) / 2),
                              desktop.top() + std::max(0, (desktop.height() - outer.height()) / 2));
    window_->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), client));
    centredFrame_ = outer;
}

void FramePlacement::settleFirstPlacement() {
    if (!settling_ || !window_->isVisible()) {
        return;
    }
    const std::optional<QMargins> frame = frameMargins();
    if (!frame) {
        return;
    }
    if (window_->size().grownBy(*frame) != centredFrame_) {
        // The real frame is known now: centre it, and from then on the place is the user's.
        stopSettling();
        centreFrameOnDesktop();
    } else if (centredFrame_ != window_->size()) {
        // Centred with the real frame already.
        stopSettling();
    }
}

void FramePlacement::stopSettling() {
    settling_ = false;
    if (listening_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        listening_ = false;
    }
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            settleFirstPlacement();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool FramePlacement::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    const QWindow* handle = window_->windowHandle();
    if (handle != nullptr && x11::isFrameAnnouncement(eventType, message, *handle)) {
        // Qt takes note of the new frame as it handles this event; the place is checked after that.
        QMetaObject::invokeMethod(this, &FramePlacement::settleFirstPlacement, Qt::QueuedConnection);
    }
    return false;
}

} // namespace gorlo
