// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A connection to the X server for one query, and the xcb replies it hands back, freed on their own.

#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace gorlo::testkit {

template <typename T> std::unique_ptr<T, decltype(&std::free)> owned(T* reply) {
    return {reply, &std::free};
}

struct Connection {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    Connection() = default;
    // A display other than DISPLAY's (nullptr: DISPLAY's).
    explicit Connection(const char* display) : x(xcb_connect(display, nullptr)) {}
    ~Connection() { xcb_disconnect(x); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ok() const { return xcb_connection_has_error(x) == 0; }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root; }
    xcb_atom_t atom(std::string_view name) const {
        auto reply = owned(
            xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, quint16(name.size()), name.data()), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
};

} // namespace gorlo::testkit
