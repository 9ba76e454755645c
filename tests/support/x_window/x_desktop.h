// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop as a window manager keeps it, read from the X server: frames, titles, the work area.

#include "support/x_window/xcb_connection.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <xcb/xcb.h>

#include <cstdint>
#include <string_view>

namespace gorlo::testkit {

// What the window manager knows of the windows, read from the X server.
class XServer {
  public:
    XServer() = default;
    // A display other than DISPLAY's.
    explicit XServer(const char* display) : connection_(display) {}

    bool ok() const { return connection_.ok(); }
    xcb_window_t root() const { return connection_.root(); }

    xcb_atom_t atom(std::string_view name) const { return connection_.atom(name); }

    // A property's bytes, up to `longs` 32-bit units of them; null when the window does not have it.
    QByteArray property(xcb_window_t window, xcb_atom_t name, std::uint32_t longs = 4096) const {
        auto reply = owned(xcb_get_property_reply(
            x_, xcb_get_property(x_, 0, window, name, XCB_ATOM_ANY, 0, longs), nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE) {
            return {};
        }
        const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
        const int length = xcb_get_property_value_length(reply.get());
        return length > 0 ? QByteArray(data, length) : QByteArray("");
    }

    // A window manager is running once the root names its check window.
    bool managed() const { return !property(root(), atom("_NET_SUPPORTING_WM_CHECK")).isNull(); }

    // The desktop's work area, or the whole screen when the window manager names none.
    QRect desktop() const {
        const QByteArray area = property(root(), atom("_NET_WORKAREA"));
        if (area.size() >= 16) {
            const auto* v = reinterpret_cast<const quint32*>(area.constData());
            return QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
        }
        auto geo = owned(xcb_get_geometry_reply(x_, xcb_get_geometry(x_, root()), nullptr));
        return geo ? QRect(0, 0, geo->width, geo->height) : QRect();
    }

    // The outer frame: the window manager's own window that holds the client, border included.
    QRect frame(xcb_window_t window) const {
        xcb_window_t top = window;
        for (;;) {
            auto tree = owned(xcb_query_tree_reply(x_, xcb_query_tree(x_, top), nullptr));
            if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
                break;
            }
            top = tree->parent;
        }
        auto geo = owned(xcb_get_geometry_reply(x_, xcb_get_geometry(x_, top), nullptr));
        if (!geo) {
            return {};
        }
        return QRect(geo->x, geo->y, geo->width + 2 * geo->border_width, geo->height + 2 * geo->border_width);
    }

    bool popup(xcb_window_t window) const {
        auto attributes =
            owned(xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, window), nullptr));
        return !attributes || attributes->override_redirect;
    }

    bool viewable(xcb_window_t window) const {
        auto attributes =
            owned(xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // The title as the window manager reads it: both the modern and the classic property.
    QString captions(xcb_window_t window) const {
        return QString::fromUtf8(property(window, atom("_NET_WM_NAME"))) + "|" +
               QString::fromLatin1(property(window, XCB_ATOM_WM_NAME));
    }

  private:
    Connection connection_;
    xcb_connection_t* x_ = connection_.x; // the queries' own name for it
};

} // namespace gorlo::testkit
