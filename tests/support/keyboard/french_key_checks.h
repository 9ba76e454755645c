// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every desktop's test of the French keyboard checks of its rows, once it has typed each into
// the start dialog's name field and into a game: the field shows what a French desktop gives, and
// the game takes the Latin letters of that text and nothing else.

#include "support/keyboard/french_keys.h"

#include <QTest>

namespace gorlo::testkit {

// What one row of keys gave on the desktop under test.
struct SeenRow {
    QString field;   // the name field's text; null if it was never read
    QString counted; // what the game took, as the notebook shows it
    QString problem; // why the row could not be played, if it could not
};

// The checks' data table: one row per sequence of keys, named after it, its index in "row".
inline void addFrenchKeyRows() {
    QTest::addColumn<int>("row");
    const auto& all = frenchKeyRows();
    for (int i = 0; i < all.size(); ++i) {
        QTest::newRow(all[i].name) << i;
    }
}

// The name field shows what a text field of a French X11 desktop shows for the same keys.
inline void verifyNameField(const QList<SeenRow>& seen, int row) {
    QVERIFY2(row < seen.size(), "the session never got this far");
    const SeenRow& s = seen[row];
    QVERIFY2(!s.field.isNull() || s.problem.isEmpty(), qPrintable(s.problem));
    QCOMPARE(s.field, QString::fromUtf8(frenchKeyRows()[row].textFieldShows));
}

// The game takes the Latin letters of what the name field showed for the same keys, and only them.
inline void verifyGameCount(const QList<SeenRow>& seen, int row) {
    QVERIFY2(row < seen.size(), "the session never got this far");
    const SeenRow& s = seen[row];
    QVERIFY2(s.problem.isEmpty(), qPrintable(s.problem));
    QVERIFY2(!s.counted.isEmpty(), "the session never got this far");
    qInfo("%s: the name field shows \"%s\"; the game took %s", frenchKeyRows()[row].name, qPrintable(s.field),
          qPrintable(s.counted));
    QCOMPARE(s.counted, expectedCount(s.field));
}

} // namespace gorlo::testkit
