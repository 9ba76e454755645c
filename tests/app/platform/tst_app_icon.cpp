// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon comes from the program's own resources, at every size the build drew, pixel for pixel
// the pictures that are installed for the desktop.

#include "app/platform/app_icon.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>

using namespace gorlo;

class AppIconTest : public QObject {
    Q_OBJECT

  private slots:
    void iconHoldsEveryDrawnSize_data();
    void iconHoldsEveryDrawnSize();
};

void AppIconTest::iconHoldsEveryDrawnSize_data() {
    QTest::addColumn<int>("size");
    for (const QString& size : QStringLiteral(GORLO_ICON_SIZES).split(',')) {
        QTest::newRow(qPrintable(size)) << size.toInt();
    }
}

void AppIconTest::iconHoldsEveryDrawnSize() {
    QFETCH(int, size);
    const QIcon icon = gorloIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));

    const QImage drawn(QStringLiteral(GORLO_ICON_DIR "/gorlo-%1.png").arg(size));
    QVERIFY(!drawn.isNull());
    const QImage shown = icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(size, size));
    QCOMPARE(shown, drawn.convertToFormat(QImage::Format_ARGB32));
}

QTEST_MAIN(AppIconTest)
#include "tst_app_icon.moc"
