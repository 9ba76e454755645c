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
#include <optional>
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
        // Whether the window manager tells its frames at all: then its word is waited for.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        constexpr std::string_view supportedName = "_NET_SUPPORTED";
        xcb_intern_atom_reply_t* supportedReply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, std::uint16_t(supportedName.size()), supportedName.data()),
            nullptr);
        const xcb_atom_t supported = supportedReply != nullptr ? supportedReply->atom : 0;
        std::free(supportedReply);
        xcb_get_property_reply_t* list = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 1024), nullptr);
        if (list != nullptr && list->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list));
            const int count = xcb_get_property_value_length(list) / 4;
            wmAnnouncesFrames_ =
                frameExtentsAtom_ != 0 && std::find(atoms, atoms + count, frameExtentsAtom_) != atoms + count;
        }
        std::free(list);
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
    // The window manager's own word, read afresh: Qt takes note of a new frame only when the window
    // next moves, and may guess it from the window tree before the frame is finished.
    if (xcb_connection_t* connection = xcbConnection(); connection != nullptr && wmAnnouncesFrames_) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, xcb_window_t(handle->winId()),
                                                    frameExtentsAtom_, XCB_ATOM_CARDINAL, 0, 4),
                                   nullptr);
        std::optional<QMargins> margins;
        if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            // left, right, top, bottom
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        }
        std::free(reply);
        // Not told yet: the frame is still to come.
        return margins;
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
