// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/x_window/x_window_driver.h"

#include "support/process/run_process.h"
#include "support/x_window/x_desktop.h"
#include "support/x_window/xcb_connection.h"

#include <QElapsedTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace gorlo::testkit {

// Works the windows of another process from outside: mouse and keys go through the xdotool
// command, while places, pixels and selections are asked of the X server directly. Each direct
// query opens its own connection and nothing is kept between calls. The ids found by process
// number are what the other functions take. Waiting is done by polling and sleeping, which blocks
// the calling thread.
bool xdotool(const QStringList& args, QString* output, int deadlineMs) {
    const ProcessResult run = runProcess(QStringLiteral("xdotool"), args, deadlineMs);
    // A command that ended with an error still hands over its output; one that did not finish
    // leaves the caller's text untouched.
    if (output && run.finished) {
        *output = QString::fromLocal8Bit(run.out);
    }
    return run.succeeded();
}

QList<quint32> visibleWindows(qint64 pid) {
    QString out;
    QList<quint32> windows;
    // A failed search gives an empty list, the same as a process with no visible window.
    if (xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}, &out)) {
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
            windows << line.trimmed().toUInt();
        }
    }
    return windows;
}

QRect geometry(quint32 window) {
    Connection c;
    auto geo = owned(xcb_get_geometry_reply(c.x, xcb_get_geometry(c.x, window), nullptr));
    if (!geo) {
        return {};
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c.x)).data;
    // The window's own x and y are relative to its parent, which is the frame once a window
    // manager has wrapped it. Translating its corner to the root gives the place on the screen: a
    // client at 1, 20 in a borderless frame at 100, 100 is at 101, 120.
    auto at = owned(xcb_translate_coordinates_reply(
        c.x, xcb_translate_coordinates(c.x, window, screen->root, 0, 0), nullptr));
    return QRect(at ? at->dst_x : geo->x, at ? at->dst_y : geo->y, geo->width, geo->height);
}

QImage grab(quint32 window) {
    // For a window that does not answer, the size is empty and so is the image.
    return grab(window, QRect(QPoint(0, 0), geometry(window).size()));
}

QImage grab(quint32 window, QRect area) {
    if (area.isEmpty()) {
        return {};
    }
    Connection c;
    // The area is relative to the window, and the server refuses one that is not viewable, which
    // ends in an empty image.
    auto image = owned(xcb_get_image_reply(c.x,
                                           xcb_get_image(c.x, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                                         qint16(area.x()), qint16(area.y()),
                                                         quint16(area.width()), quint16(area.height()), ~0u),
                                           nullptr));
    if (!image || image->depth != 24) {
        return {};
    }
    const uchar* data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    // Four bytes a pixel are expected, 400 for 10 by 10; a server that packs them tighter gives an
    // empty image instead of a read past the end.
    if (length < area.width() * area.height() * 4) {
        return {};
    }
    // The QImage only borrows the reply's bytes, which are freed on return, so the copy is needed.
    return QImage(data, area.width(), area.height(), area.width() * 4, QImage::Format_RGB32).copy();
}

bool click(quint32 window, int x, int y) {
    // Moving and clicking share one command, so no second process has to start between them.
    return xdotool({"mousemove", "--window", QString::number(window), QString::number(x), QString::number(y),
                    "click", "1"});
}

bool keys(quint32 window, const QStringList& names, int delayMs) {
    // The key command names no window, so the keys go to whichever has the focus; that must be
    // settled first.
    if (!xdotool({"windowfocus", "--sync", QString::number(window)})) {
        return false;
    }
    // The time grows with the number of keys and the delay, hence a longer deadline than the
    // default.
    return xdotool(QStringList{"key", "--delay", QString::number(delayMs)} + names, nullptr, 60000);
}

std::optional<QString> selectionText(std::string_view selection, int deadlineMs) {
    Connection c;
    if (!c.ok()) {
        return std::nullopt;
    }
    // The owner writes the text into a property of a window of ours, then says so.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c.x)).data;
    const xcb_window_t requestor = xcb_generate_id(c.x);
    xcb_create_window(c.x, XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const xcb_atom_t into = c.atom("GORLO_SELECTION");
    xcb_convert_selection(c.x, requestor, c.atom(selection), c.atom("UTF8_STRING"), into, XCB_CURRENT_TIME);
    // Requests wait in a buffer on our side; polling for an answer does not send them.
    xcb_flush(c.x);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() <= deadlineMs) {
        auto event = owned(xcb_poll_for_event(c.x));
        if (!event) {
            // A null event means either nothing yet or a lost connection, and only the second ends
            // the wait.
            if (xcb_connection_has_error(c.x)) {
                return std::nullopt;
            }
            QThread::msleep(10);
            continue;
        }
        // The mask drops the bit that marks events sent by another client, as a selection owner's
        // answer is.
        if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) {
            continue;
        }
        if (reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property == XCB_ATOM_NONE) {
            return std::nullopt;
        }
        // The length counts units of four bytes, so up to 262144 bytes are read; the 1 deletes the
        // property once it is read whole.
        auto text = owned(xcb_get_property_reply(
            c.x, xcb_get_property(c.x, 1, requestor, into, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16), nullptr));
        if (!text) {
            return std::nullopt;
        }
        return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(text.get())),
                                 xcb_get_property_value_length(text.get()));
    }
    return std::nullopt;
}

// The limits of these four tests are strict, and colours between them match none: a grey of 80 is
// not dark.
bool dark(QColor c) {
    return c.red() < 80 && c.green() < 80 && c.blue() < 80;
}
bool reddish(QColor c) {
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}
bool whiteish(QColor c) {
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}
bool yellowish(QColor c) {
    return c.red() > 200 && c.green() > 200 && c.blue() < 80;
}

// The condition is tried before the clock is read, so it runs at least once even with a deadline
// of 0. The event loop gets no turn during the sleep.
bool waitFor(const std::function<bool()>& condition, int deadlineMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > deadlineMs) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

bool startOpenbox(QProcess& openbox, int deadlineMs, QString* why) {
    // The channels must be set before start(): openbox's errors join the test's own, its output is
    // dropped.
    openbox.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    openbox.setStandardOutputFile(QProcess::nullDevice());
    openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!openbox.waitForStarted()) {
        *why = QStringLiteral("openbox did not start: ") + openbox.errorString();
        return false;
    }
    // Each poll connects afresh. The deadline covers this wait alone, and on failure the process
    // stays with the caller to stop.
    if (!waitFor([] { return XServer().managed(); }, deadlineMs)) {
        *why = QStringLiteral("openbox did not take the display");
        return false;
    }
    return true;
}

} // namespace gorlo::testkit
