#include "frame_placement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

// The X server, when the windows are on one.
xcb_connection_t* xcbConnection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace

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
    // is already up and active; the first placement listens for it.
    if (xcb_connection_t* connection = xcbConnection()) {
        constexpr std::string_view name = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.data()), nullptr);
        frameExtentsAtom_ = reply != nullptr ? reply->atom : 0;
        std::free(reply);
        QCoreApplication::instance()->installNativeEventFilter(this);
        listening_ = true;
    }
    centreFrameOnDesktop();
}

void FramePlacement::afterShow() {
    settleFirstPlacement();
}

QMargins FramePlacement::frameMargins() const {
    const QWindow* handle = window_->windowHandle();
    if (handle == nullptr) {
        return {};
    }
    // The window manager's own word, read afresh: Qt takes note of a new frame only when the window
    // next moves.
    if (xcb_connection_t* connection = xcbConnection(); connection != nullptr && frameExtentsAtom_ != 0) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, xcb_window_t(handle->winId()),
                                                    frameExtentsAtom_, XCB_ATOM_CARDINAL, 0, 4),
                                   nullptr);
        QMargins margins(-1, -1, -1, -1);
        if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            // left, right, top, bottom
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        }
        std::free(reply);
        if (margins.left() >= 0) {
            return margins;
        }
    }
    return handle->frameMargins();
}

void FramePlacement::centreFrameOnDesktop() {
    const QMargins frame = frameMargins();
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
    if (window_->size().grownBy(frameMargins()) != centredFrame_) {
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
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    const QWindow* handle = window_->windowHandle();
    if (handle != nullptr && change->window == handle->winId() && change->atom == frameExtentsAtom_) {
        // Qt takes note of the new frame as it handles this event; the place is checked after that.
        QMetaObject::invokeMethod(this, &FramePlacement::settleFirstPlacement, Qt::QueuedConnection);
    }
    return false;
}
