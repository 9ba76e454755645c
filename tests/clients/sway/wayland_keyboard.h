// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A keyboard of the test's own on a Wayland compositor: one zwp_virtual_keyboard_v1, kept for the
// whole test, speaking the Wayland wire protocol itself. Its keys go through the compositor to the
// focused window as a real keyboard's would. (A new virtual keyboard per key, as wtype makes, loses
// the first key of each keyboard's life in Qt 6.4.)

#include <QString>

#include <cstdint>

namespace gorlo::testkit {

class WaylandKeyboard {
  public:
    ~WaylandKeyboard();

    // Connects to the compositor's socket (a path) and sets up the keyboard with an XKB layout ("us",
    // "fr"); what went wrong, if anything.
    QString connect(const QString& socketPath, const QString& layout = QStringLiteral("us"));
    // Presses and releases a key, by its Linux input code (KEY_TAB is 15), and waits until the
    // compositor has taken it.
    bool tap(std::uint32_t code);
    // The same with a modifier key held (KEY_LEFTSHIFT is 42), whose modifiers the keyboard then
    // reports as its state (Shift is 0x1, AltGr's level three 0x80, Control 0x4).
    bool tapWith(std::uint32_t heldCode, std::uint32_t heldModifiers, std::uint32_t code);

  private:
    bool send(std::uint32_t object, std::uint16_t opcode, const QByteArray& arguments, int fd = -1);
    // A round trip: wl_display.sync, then reading events until its callback is done.
    bool roundTrip();
    bool readEvents(std::uint32_t untilDone);
    bool key(std::uint32_t code, std::uint32_t state);
    bool modifiers(std::uint32_t depressed);

    int socket_ = -1;
    std::uint32_t nextId_ = 2;
    std::uint32_t registry_ = 0, seat_ = 0, manager_ = 0, keyboard_ = 0;
    std::uint32_t seatName_ = 0, managerName_ = 0;
    std::uint32_t time_ = 1;
    QString error_;
};

} // namespace gorlo::testkit
