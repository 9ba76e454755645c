// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Nouveau jeu" label answers a click like a button does.

#include "app/forms/clickable_label.h"

#include <QSignalSpy>
#include <QTest>

using namespace gorlo;

// Sends simulated mouse events to a label and counts its clicked signals with a spy. One test runs
// a table of press and release pairs; the other sends a release alone.
class ClickableLabelTest : public QObject {
    Q_OBJECT

  private slots:
    void clickCounts_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("pressAt");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left press and release inside")
            << Qt::LeftButton << QPoint(5, 5) << QPoint(20, 8) << 1;
        // The label is 80 pixels wide, so x = 200 lies past its right edge, while the press at (5,
        // 5) is inside.
        QTest::newRow("released outside") << Qt::LeftButton << QPoint(5, 5) << QPoint(200, 8) << 0;
        // Both points are inside, so only the button can make the count 0.
        QTest::newRow("right button") << Qt::RightButton << QPoint(5, 5) << QPoint(5, 5) << 0;
    }
    void clickCounts() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, pressAt);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, clicks);
        ClickableLabel label;
        label.setText("Nouveau jeu");
        label.resize(80, 16);
        label.show();
        // The spy records only signals emitted after it is built, so it must exist before the
        // press.
        QSignalSpy spy(&label, &ClickableLabel::clicked);
        QTest::mousePress(&label, button, Qt::NoModifier, pressAt);
        QTest::mouseRelease(&label, button, Qt::NoModifier, releaseAt);
        QCOMPARE(spy.count(), clicks);
    }

    // Fails if the label emits on release alone, without remembering a press.
    void releaseWithoutPressIsNoClick() {
        ClickableLabel label;
        label.resize(80, 16);
        label.show();
        QSignalSpy spy(&label, &ClickableLabel::clicked);
        QTest::mouseRelease(&label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_MAIN(ClickableLabelTest)
#include "tst_clickable_label.moc"
