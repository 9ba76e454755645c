// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The secondary windows' shared frame: modal without a nested loop, centred once, then left where the
// user puts it.

#include "app/forms/modal_window.h"
#include "app/forms/window_checks.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace gorlo;

namespace {

class SampleWindow : public ModalWindow {
  public:
    explicit SampleWindow(QSize client) { setFixedSize(client); }
};

QRect desktopOf(const QWidget& window) {
    return window.screen()->availableGeometry();
}

} // namespace

class ModalWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void openingReturnsAtOnceAndHoldsTheInput() {
        QWidget mainWindow;
        mainWindow.show();
        SampleWindow window(QSize(300, 200));
        window.openModal();
        // Still here with the window open: the caller's event loop goes on, timers included.
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowModality(), Qt::ApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), &window);
        QTimer tick;
        QSignalSpy ticks(&tick, &QTimer::timeout);
        tick.start(1);
        QVERIFY(ticks.wait(1000));
        QVERIFY(window.isVisible());
    }

    void firstOpeningCentresTheWholeFrame() {
        SampleWindow window(QSize(300, 200));
        window.openModal();
        QCoreApplication::processEvents();
        const QRect frame = window.frameGeometry();
        const QRect desktop = desktopOf(window);
        QVERIFY2(qAbs(frame.center().x() - desktop.center().x()) <= 1 &&
                     qAbs(frame.center().y() - desktop.center().y()) <= 1,
                 qPrintable(QString("frame centre %1,%2 desktop centre %3,%4")
                                .arg(frame.center().x())
                                .arg(frame.center().y())
                                .arg(desktop.center().x())
                                .arg(desktop.center().y())));
        QCOMPARE(window.size(), QSize(300, 200));
    }

    void frameLargerThanTheDesktopStartsAtItsTopLeft() {
        SampleWindow window(QSize(4000, 3000));
        window.openModal();
        QCoreApplication::processEvents();
        QCOMPARE(window.frameGeometry().topLeft(), desktopOf(window).topLeft());
    }

    void laterOpeningsKeepThePlace_data() {
        QTest::addColumn<QPoint>("userMove"); // null: the window was left where it opened
        QTest::newRow("left at the centre") << QPoint();
        QTest::newRow("moved by the user") << QPoint(17, 31);
    }
    void laterOpeningsKeepThePlace() {
        QFETCH(QPoint, userMove);
        SampleWindow window(QSize(300, 200));
        window.openModal();
        QCoreApplication::processEvents();
        if (!userMove.isNull()) {
            window.move(desktopOf(window).topLeft() + userMove);
            QCoreApplication::processEvents();
        }
        const QPoint place = window.frameGeometry().topLeft();
        for (int opening = 0; opening < 2; ++opening) {
            window.close();
            QVERIFY(!window.isVisible());
            window.openModal();
            QCoreApplication::processEvents();
            QCOMPARE(window.frameGeometry().topLeft(), place);
        }
    }

    void closedFollowsEveryWayOfHiding_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("hides");
        QTest::newRow("close()") << 0 << true;
        QTest::newRow("title bar close box") << 1 << true;
        QTest::newRow("Escape leaves it open") << 2 << false;
        QTest::newRow("hide()") << 3 << true;
    }
    void closedFollowsEveryWayOfHiding() {
        QFETCH(int, way);
        QFETCH(bool, hides);
        SampleWindow window(QSize(300, 200));
        QSignalSpy closed(&window, &ModalWindow::closed);
        window.openModal();
        window.openModal(); // a second opening of an open window changes nothing
        switch (way) {
        case 0:
            window.close();
            break;
        case 1:
            testkit::closeByTitleBar(window);
            break;
        case 2:
            QTest::keyClick(&window, Qt::Key_Escape);
            break;
        default:
            window.hide();
            break;
        }
        QCOMPARE(window.isVisible(), !hides);
        QCOMPARE(closed.count(), hides ? 1 : 0);
    }

    void closingTheOnlyWindowLeavesTheProgramRunning() {
        // At start-up the start dialog is alone on the screen; "Jouer" must not end the program.
        SampleWindow window(QSize(300, 200));
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        window.openModal();
        window.close();
        QCoreApplication::processEvents();
        QCOMPARE(lastClosed.count(), 0);
    }

    void minimisedComesStraightBack() {
        // A window manager may minimise a window that asks for no minimise box (KWin does): the modal
        // window comes back, open and in front, and is not taken for closed.
        SampleWindow window(QSize(300, 200));
        QSignalSpy closed(&window, &ModalWindow::closed);
        window.openModal();
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
        QTRY_VERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), &window);
        QCOMPARE(closed.count(), 0);
    }
};

QTEST_MAIN(ModalWindowTest)
#include "tst_modal_window.moc"
