// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A connection to the X server for one query, and the xcb replies it hands back, freed on their own.

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace gorlo::testkit {

struct Connection {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    ~Connection() { xcb_disconnect(x); }
};

template <typename T> std::unique_ptr<T, decltype(&std::free)> owned(T* reply) {
    return {reply, &std::free};
}

} // namespace gorlo::testkit
