// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A French player's keys, by their places on the keyboard: the desktop's French layout, not the
// test, decides what each gives. The rows the desktop tests type into the game and into the start
// dialog's name field, with what a text field of a French X11 desktop shows for them.

#include <QList>
#include <QString>
#include <QStringList>

namespace gorlo::testkit {

// X key codes (a Linux input code plus 8) of an AZERTY keyboard's keys.
namespace xkey {
inline constexpr int shift = 50, altGr = 108;
inline constexpr int a = 24, q = 38, z = 25, e = 26, r = 27, i = 31, s = 39, b = 56, space = 65;
inline constexpr int eAcute = 11, eGrave = 16, cCedilla = 18, deadCircumflex = 34;
} // namespace xkey

// One key pressed, with a modifier held or not.
struct Press {
    int held; // 0, xkey::shift or xkey::altGr
    int code;
};

struct FrenchKeys {
    const char* name;
    QList<Press> presses;
    const char* textFieldShows; // on X11, compose on, in a French locale
};

inline const QList<FrenchKeys>& frenchKeyRows() {
    using namespace xkey;
    static const QList<FrenchKeys> rows{
        {"a", {{0, a}}, "a"},
        {"q", {{0, q}}, "q"},
        {"é key", {{0, eAcute}}, "é"},
        {"è key", {{0, eGrave}}, "è"},
        {"ç key", {{0, cCedilla}}, "ç"},
        {"AltGr+e", {{altGr, e}}, "€"},
        {"Shift+é key", {{shift, eAcute}}, "2"},
        {"^ e", {{0, deadCircumflex}, {0, e}}, "ê"},
        {"¨ i", {{shift, deadCircumflex}, {0, i}}, "ï"},
        {"^ space", {{0, deadCircumflex}, {0, space}}, "^"},
        {"^ z", {{0, deadCircumflex}, {0, z}}, "ẑ"},
        {"Shift+b", {{shift, b}}, "B"},
        {"^ e, then r", {{0, deadCircumflex}, {0, e}, {0, r}}, "êr"},
    };
    return rows;
}

// The presses as xdotool names them: key codes, held ones joined by "+".
inline QStringList xdotoolKeys(const QList<Press>& presses) {
    QStringList keys;
    for (const Press& p : presses) {
        keys << (p.held ? QString("%1+%2").arg(p.held).arg(p.code) : QString::number(p.code));
    }
    return keys;
}

// The letters a game takes from this text, upper-cased: only "A" to "Z" count.
inline QString latinLetters(const QString& text) {
    QString letters;
    for (const QChar ch : text) {
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
            letters += ch.toUpper();
        }
    }
    return letters;
}

} // namespace gorlo::testkit
