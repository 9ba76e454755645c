// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A French player's keys, by their places on the keyboard: the desktop's French layout, not the
// test, decides what each gives. The rows the desktop tests type into the game and into the start
// dialog's name field, with what a text field of a French X11 desktop shows for them.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>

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

// Each game's word in these tests. Its last letter, S, is typed after each row: once it is written,
// every letter the row counted has been written before it (the game handles keys in order).
inline const QString rowWord = QStringLiteral("ARBRES");
inline constexpr int sentinelCell = 5;

// The notebook's cell of the word's k-th letter (from 0), above its dash, and the place of the n-th
// wrong letter (from 0), in notebook coordinates.
inline QRect letterCell(int k) {
    return QRect(300 + 80 * k + 5, 400, 50, 76);
}
inline QRect wrongSlot(int n) {
    return QRect(450 + 80 * n, 20, 50, 90);
}

// What a game took, as its notebook shows it: the word's letters found, and how many wrong ones.
inline QString describeCount(QString found, int wrong) {
    std::sort(found.begin(), found.end());
    return (found.isEmpty() ? QStringLiteral("no letter of the word") : found) +
           QString(", %1 wrong").arg(wrong);
}

// What a game of `rowWord` takes from a text, each letter once.
inline QString expectedCount(const QString& text) {
    QString found, wrong;
    for (const QChar letter : latinLetters(text)) {
        QString& into = rowWord.contains(letter) ? found : wrong;
        if (!into.contains(letter)) {
            into += letter;
        }
    }
    return describeCount(found, int(wrong.size()));
}

// What the notebook shows once the sentinel S is written: `inked` tells whether a rectangle of the
// notebook holds ink.
template <typename Inked> QString countOnNotebook(const Inked& inked) {
    QString found;
    for (int k = 0; k < sentinelCell; ++k) {
        if (inked(letterCell(k)) && !found.contains(rowWord[k])) {
            found += rowWord[k];
        }
    }
    int wrong = 0;
    while (wrong < 6 && inked(wrongSlot(wrong))) {
        ++wrong;
    }
    return describeCount(found, wrong);
}

} // namespace gorlo::testkit
