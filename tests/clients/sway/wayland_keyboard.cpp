// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clients/sway/wayland_keyboard.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace gorlo::testkit {

namespace {

// A layout, as the compositor's xkbcommon builds it from the system's keyboard data.
QByteArray keymapOf(const QString& layout) {
    // The layout's name lands among the symbols: "fr" gives "pc+fr+inet(evdev)". The evdev
    // keycodes are what lets tap() take Linux input codes.
    return "xkb_keymap {\n"
           "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
           "  xkb_types { include \"complete\" };\n"
           "  xkb_compat { include \"complete\" };\n"
           "  xkb_symbols { include \"pc+" +
           layout.toLatin1() + "+inet(evdev)\" };\n};\n";
}

// The display is object 1 from the start of a connection, so the ids handed out here begin at 2.
constexpr std::uint32_t displayId = 1;
// Limits each wait for data, not a whole round trip: any bytes that arrive start it afresh.
constexpr int deadlineMs = 5000;

void appendU32(QByteArray& out, std::uint32_t value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The length counts the terminating null but not the padding: "wl_output" is sent as length 10,
// ten bytes and two zeros. Padding goes by the size of the whole of `out`, so `out` must hold
// whole words beforehand.
void appendString(QByteArray& out, const char* text) {
    const std::uint32_t length = std::uint32_t(std::strlen(text) + 1);
    appendU32(out, length);
    out.append(text, int(length));
    while (out.size() % 4 != 0) {
        out.append('\0');
    }
}

std::uint32_t u32At(const QByteArray& data, int offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, data.constData() + offset, sizeof value);
    return value;
}

} // namespace

WaylandKeyboard::~WaylandKeyboard() {
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

QString WaylandKeyboard::connect(const QString& socketPath, const QString& layout) {
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = socketPath.toLocal8Bit();
    // A path as long as sun_path is refused too: the zeroed byte left after the copied path is its
    // terminator.
    if (socket_ < 0 || path.size() >= int(sizeof address.sun_path)) {
        return QStringLiteral("no socket for %1").arg(socketPath);
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return QStringLiteral("cannot connect to %1: %2")
            .arg(socketPath, QString::fromLocal8Bit(strerror(errno)));
    }
    QByteArray arguments;
    registry_ = nextId_++;
    appendU32(arguments, registry_);
    // The compositor takes requests in order, so once the round trip is done it has announced its
    // globals and readEvents() has noted their names. A name still 0 then means that the global is
    // absent.
    if (!send(displayId, 1 /* get_registry */, arguments) || !roundTrip()) {
        return error_;
    }
    if (seatName_ == 0 || managerName_ == 0) {
        return QStringLiteral("the compositor offers no seat or no virtual keyboards");
    }
    // The registry's bind does not fix the new object's type, so the interface and version go
    // along before the id.
    auto bind = [&](std::uint32_t name, const char* interface, std::uint32_t id) {
        QByteArray bindArguments;
        appendU32(bindArguments, name);
        appendString(bindArguments, interface);
        appendU32(bindArguments, 1);
        appendU32(bindArguments, id);
        return send(registry_, 0 /* bind */, bindArguments);
    };
    // The client picks the ids, so later requests can name these objects without waiting for an
    // answer. The requests must create them in the order of their numbers, since libwayland's
    // server refuses an id that skips ahead.
    seat_ = nextId_++;
    manager_ = nextId_++;
    keyboard_ = nextId_++;
    QByteArray create;
    appendU32(create, seat_);
    appendU32(create, keyboard_);
    if (!bind(seatName_, "wl_seat", seat_) ||
        !bind(managerName_, "zwp_virtual_keyboard_manager_v1", manager_) ||
        !send(manager_, 0 /* create_virtual_keyboard */, create)) {
        return error_;
    }
    // The layout goes in a shared file, as the protocol asks.
    const int file = memfd_create("gorlo-keymap", MFD_CLOEXEC);
    const QByteArray keymap = keymapOf(layout);
    const std::uint32_t size = std::uint32_t(keymap.size() + 1); // with its terminating null
    if (file < 0 || ::write(file, keymap.constData(), size) != ssize_t(size)) {
        return QStringLiteral("cannot write the keymap");
    }
    // The keymap request also has a file descriptor, between format and size, but that travels
    // beside the bytes and takes no room here.
    QByteArray keymapArguments;
    appendU32(keymapArguments, 1 /* xkb_v1 */);
    appendU32(keymapArguments, size);
    // The message carries its own reference to the file, so ours can be closed once it is sent.
    const bool sent = send(keyboard_, 0 /* keymap */, keymapArguments, file);
    ::close(file);
    // The requests since the last round trip were not answered; this one brings out a protocol
    // error in any of them, before a test presses a key.
    if (!sent || !modifiers(0) || !roundTrip()) {
        return error_;
    }
    return {};
}

bool WaylandKeyboard::tap(std::uint32_t code) {
    return key(code, 1) && key(code, 0) && roundTrip();
}

// The compositor is told the modifiers explicitly, around the key they apply to. tapWith(42, 0x1,
// 15), Shift+Tab, sends 42 down, modifiers 0x1, 15 down, 15 up, 42 up, modifiers 0.
bool WaylandKeyboard::tapWith(std::uint32_t heldCode, std::uint32_t heldModifiers, std::uint32_t code) {
    return key(heldCode, 1) && modifiers(heldModifiers) && key(code, 1) && key(code, 0) && key(heldCode, 0) &&
           modifiers(0) && roundTrip();
}

bool WaylandKeyboard::modifiers(std::uint32_t depressed) {
    // depressed, latched, locked, group
    QByteArray arguments;
    appendU32(arguments, depressed);
    for (int i = 0; i < 3; ++i) {
        appendU32(arguments, 0);
    }
    return send(keyboard_, 2 /* modifiers */, arguments);
}

bool WaylandKeyboard::key(std::uint32_t code, std::uint32_t state) {
    QByteArray arguments;
    // An invented clock in milliseconds: the first press is at 21, its release at 41. It moves on
    // without the test having to wait.
    time_ += 20;
    appendU32(arguments, time_);
    appendU32(arguments, code);
    appendU32(arguments, state);
    return send(keyboard_, 1 /* key */, arguments);
}

bool WaylandKeyboard::send(std::uint32_t object, std::uint16_t opcode, const QByteArray& arguments, int fd) {
    QByteArray message;
    appendU32(message, object);
    // The upper half is the size with this 8-byte header, the lower half the opcode. A key request
    // has 12 bytes of arguments, so its word is 20 << 16 | 1, or 0x00140001.
    appendU32(message, (std::uint32_t(8 + arguments.size()) << 16) | opcode);
    message += arguments;
    iovec data{const_cast<char*>(message.constData()), size_t(message.size())};
    msghdr header{};
    header.msg_iov = &data;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (fd >= 0) {
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        cmsghdr* passed = CMSG_FIRSTHDR(&header);
        passed->cmsg_level = SOL_SOCKET;
        passed->cmsg_type = SCM_RIGHTS;
        passed->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(passed), &fd, sizeof fd);
    }
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and end the test
    // process instead of returning an error.
    if (::sendmsg(socket_, &header, MSG_NOSIGNAL) != ssize_t(message.size())) {
        error_ = QStringLiteral("the compositor went away");
        return false;
    }
    return true;
}

// Each call takes a fresh id for its callback, so readEvents() cannot mistake an earlier
// callback's event for this one.
bool WaylandKeyboard::roundTrip() {
    const std::uint32_t callback = nextId_++;
    QByteArray arguments;
    appendU32(arguments, callback);
    return send(displayId, 0 /* sync */, arguments) && readEvents(callback);
}

bool WaylandKeyboard::readEvents(std::uint32_t untilDone) {
    QByteArray buffer;
    for (;;) {
        pollfd ready{socket_, POLLIN, 0};
        if (::poll(&ready, 1, deadlineMs) <= 0) {
            error_ = QStringLiteral("the compositor did not answer");
            return false;
        }
        char chunk[4096];
        const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
        if (got <= 0) {
            error_ = QStringLiteral("the compositor closed the connection");
            return false;
        }
        buffer.append(chunk, int(got));
        // One read may bring several events or only part of one. Whole events are taken off the
        // front; an unfinished one stays until more bytes come.
        while (buffer.size() >= 8) {
            const std::uint32_t object = u32At(buffer, 0);
            const std::uint32_t sizeAndOpcode = u32At(buffer, 4);
            const int size = int(sizeAndOpcode >> 16);
            const std::uint32_t opcode = sizeAndOpcode & 0xffff;
            if (size < 8 || buffer.size() < size) {
                break;
            }
            const QByteArray body = buffer.mid(8, size - 8);
            buffer.remove(0, size);
            // The error event holds an object, a code and a string, so the text's length is at 8
            // and the text at 12; the 1 taken off is its null. The display's other event,
            // delete_id, is ignored, as ids are not reused.
            if (object == displayId && opcode == 0) {
                const std::uint32_t length = u32At(body, 8);
                error_ = QStringLiteral("protocol error: %1")
                             .arg(QString::fromUtf8(body.mid(12, int(length) - 1)));
                return false;
            }
            if (object == registry_ && opcode == 0) {
                // global(name, interface, version)
                const std::uint32_t name = u32At(body, 0);
                const std::uint32_t length = u32At(body, 4);
                const QByteArray interface = body.mid(8, int(length) - 1);
                // The first seat announced is kept; of several managers the last would be.
                if (interface == "wl_seat" && seatName_ == 0) {
                    seatName_ = name;
                } else if (interface == "zwp_virtual_keyboard_manager_v1") {
                    managerName_ = name;
                }
            }
            // Checked after the registry's events, so that the names are stored before the caller
            // goes on. Events of other objects, such as the seat's, are dropped.
            if (object == untilDone && opcode == 0) {
                return true;
            }
        }
    }
}

} // namespace gorlo::testkit
