// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_session/x_window_probe.h"

#include "support/x_window/xcb_connection.h"

#include <QElapsedTimer>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstring>

namespace gorlo::testkit {

namespace {

// A WM_PROTOCOLS message, as window managers send them.
bool sendProtocol(const Connection& c, xcb_window_t window, xcb_atom_t protocol, quint32 time) {
    xcb_client_message_event_t message;
    // Zeroed first, so that the fields not set below, such as the last two data words, carry no
    // stale memory to the server.
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = c.atom("WM_PROTOCOLS");
    message.data.data32[0] = protocol;
    message.data.data32[1] = time;
    message.data.data32[2] = window;
    const xcb_void_cookie_t sent = xcb_send_event_checked(c.x, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                          reinterpret_cast<const char*>(&message));
    // The check waits for the server's verdict, so a window that no longer exists is noticed here;
    // no error means the message was accepted.
    return !owned(xcb_request_check(c.x, sent));
}

} // namespace

qint64 ping(quint32 window, int deadlineMs) {
    Connection c;
    if (!c.ok()) {
        return -1;
    }
    const xcb_atom_t protocols = c.atom("WM_PROTOCOLS");
    const xcb_atom_t pingAtom = c.atom("_NET_WM_PING");
    // The answer is sent to the root window, for whoever listens to its changes (Qt's xcb plugin) or
    // to its children's (what the convention asks for).
    const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Selected before the ping leaves, so that a quick answer is not missed.
    xcb_change_window_attributes(c.x, c.root(), XCB_CW_EVENT_MASK, &mask);
    static quint32 stamp = 1;
    // Each ping of this process has its own stamp, the first being 2, so a late answer to an
    // earlier ping is not taken for this one.
    const quint32 time = ++stamp;

    QElapsedTimer clock;
    clock.start();
    if (!sendProtocol(c, window, pingAtom, time)) {
        return -1;
    }
    xcb_flush(c.x);
    while (clock.elapsed() < deadlineMs) {
        // The queue is emptied before sleeping: xcb may already have read events from the socket,
        // and poll would not wake for those.
        while (xcb_generic_event_t* event = xcb_poll_for_event(c.x)) {
            const auto freed = owned(event);
            // The top bit only marks an event as sent by a client, as an answer is, so it is
            // masked off before comparing.
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
                continue;
            }
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (answer->type == protocols && answer->data.data32[0] == pingAtom &&
                answer->data.data32[1] == time) {
                return clock.nsecsElapsed();
            }
        }
        if (xcb_connection_has_error(c.x)) {
            return -1;
        }
        pollfd descriptor{xcb_get_file_descriptor(c.x), POLLIN, 0};
        // At least 1 ms: the time left can drop below zero, which poll would take as no limit at
        // all.
        poll(&descriptor, 1, int(std::max<qint64>(1, deadlineMs - clock.elapsed())));
    }
    return -1;
}

bool requestClose(quint32 window) {
    Connection c;
    if (!c.ok()) {
        return false;
    }
    const bool sent = sendProtocol(c, window, c.atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME);
    xcb_flush(c.x);
    return sent;
}

} // namespace gorlo::testkit
