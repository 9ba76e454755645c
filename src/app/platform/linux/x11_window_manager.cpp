// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/x11_window_manager.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace gorlo {

namespace {

// The X server, when the windows are on one.
xcb_connection_t* connection() {
    // The native interface below belongs to Qt's xcb platform, so the functions here take a null
    // connection as "not on X11" and return early.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Asks the server for the atom of this name and waits for the reply, so each call costs a round
// trip. The 0 lets the server create a name it does not know yet; XCB_ATOM_NONE therefore means
// that the request failed.
xcb_atom_t atom(xcb_connection_t* x, std::string_view name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::uint16_t(name.size()), name.data()), nullptr);
    const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // xcb hands over replies in malloc'ed memory that the caller must free; free() accepts the
    // null of a failed request.
    std::free(reply);
    return value;
}

} // namespace

namespace x11 {

bool windowManagerAnnouncesFrames() {
    xcb_connection_t* x = connection();
    if (x == nullptr) {
        return false;
    }
    // Looks for one atom in the list of supported hints that the window manager keeps on the root
    // window.
    const xcb_atom_t frameExtents = atom(x, "_NET_FRAME_EXTENTS");
    const xcb_atom_t supported = atom(x, "_NET_SUPPORTED");
    if (frameExtents == XCB_ATOM_NONE || supported == XCB_ATOM_NONE) {
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // The length counts 32-bit units, so at most 1024 atoms are read.
    xcb_get_property_reply_t* list =
        xcb_get_property_reply(x, xcb_get_property(x, 0, root, supported, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool announces = false;
    // A property that does not exist still gives a reply, but with format 0; the test keeps it
    // from being read as a list of atoms.
    if (list != nullptr && list->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list));
        // The length comes in bytes and an atom takes four: 320 bytes are 80 atoms.
        const int count = xcb_get_property_value_length(list) / 4;
        announces = std::find(atoms, atoms + count, frameExtents) != atoms + count;
    }
    std::free(list);
    return announces;
}

std::optional<QMargins> announcedFrame(const QWindow& window) {
    xcb_connection_t* x = connection();
    if (x == nullptr) {
        return std::nullopt;
    }
    const xcb_atom_t frameExtents = atom(x, "_NET_FRAME_EXTENTS");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x, xcb_get_property(x, 0, xcb_window_t(window.winId()), frameExtents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> margins;
    // Four 32-bit numbers make 16 bytes. A missing or shorter property fails here and leaves the
    // margins unset, which differs from a frame of zero width.
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // left, right, top, bottom
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // QMargins takes left, top, right, bottom, so the middle two change places: 1, 2, 30, 4
        // from the property become QMargins(1, 30, 2, 4).
        margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(reply);
    return margins;
}

// The type name is tested first because it alone tells what `message` points to; the casts below
// hold only for an xcb event.
bool isFrameAnnouncement(const QByteArray& eventType, const void* message, const QWindow& window) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks an event sent by another client; it is masked off so that
    // the type compares equal either way.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    xcb_connection_t* x = connection();
    // The window is compared before the atom is asked for, so property changes on other windows
    // cost no round trip.
    return x != nullptr && change->window == window.winId() && change->atom == atom(x, "_NET_FRAME_EXTENTS");
}

void emptyTitle(const QWindow& window) {
    xcb_connection_t* x = connection();
    if (x == nullptr) {
        return;
    }
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t netWmName = atom(x, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(x, "UTF8_STRING");
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
        // Replacing with zero elements leaves the property in place with an empty value, where
        // deleting it would leave no title property at all.
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, nullptr);
    }
    // WM_NAME and STRING are atoms predefined by the X protocol, so this needs no lookup and runs
    // even when those above failed.
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    // xcb buffers requests and nothing here waits for a reply, so the changes are pushed out now.
    xcb_flush(x);
}

} // namespace x11

} // namespace gorlo
