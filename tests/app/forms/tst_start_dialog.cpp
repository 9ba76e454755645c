// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start dialog: its controls, the level buttons, and the way out before and after "Jouer".

#include "app/forms/tform5.h"
#include "app/forms/window_checks.h"
#include "support/app_kit/test_game.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace gorlo;

using testkit::child;
using testkit::fontMismatch;
using testkit::Look;

// Each test builds its own TForm5, and data-driven ones build one per row, so no state passes from
// one test to another. The tests of frame, controls, tab order and first level read the dialog
// without opening it. Those that click, type or close call openModal() first, send the event and
// count signals with spies. A spy hears only what is emitted after its creation, so it comes after
// any step that must not be counted. The thread through the closing tests is fermer(): true in a
// new dialog, false once "Jouer" is pressed, with a request to end the program expected only while
// it is true.
class StartDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void frameIsAFixedUntitledDialog() {
        TForm5 dialog;
        // The dialog is not shown here, so the style has to be applied by hand before its font and
        // palette are read.
        dialog.ensurePolished();
        QVERIFY(dialog.windowTitle().isEmpty());
        QCOMPARE(dialog.size(), QSize(544, 197));
        // Equal minimum and maximum sizes are what keep the player from resizing the window.
        QCOMPARE(dialog.minimumSize(), QSize(544, 197));
        QCOMPARE(dialog.maximumSize(), QSize(544, 197));
        const Qt::WindowFlags flags = dialog.windowFlags();
        // The mask keeps only the window type bits; the hint bits in the same value would make the
        // comparison fail.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // The two hints are joined, so either button alone is enough to fail the check.
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(255, 255, 255));
        const QString mismatch = fontMismatch(&dialog, Look{"Tahoma", 11, false});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void controlsStandInPlace_data() {
        // Object names are matched with their case: "niveau1" to "niveau3" begin with a small
        // letter, "Niveau4" with a capital.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("size"); // empty for labels, which take the size of their text
        QTest::addColumn<QString>("text");
        QTest::addColumn<Look>("look");
        const Look times21{"Times New Roman", 21, false};
        QTest::newRow("name label") << "Label1" << QPoint(20, 24) << QSize()
                                    << "Nom du joueur:" << Look{"Times New Roman", 24, true};
        QTest::newRow("level label") << "Label2" << QPoint(208, 99) << QSize() << "NIVEAU"
                                     << Look{"Times New Roman", 21, true};
        QTest::newRow("name field") << "Edit1" << QPoint(196, 29) << QSize(161, 21) << ""
                                    << Look{"Tahoma", 11, false};
        QTest::newRow("easy") << "niveau1" << QPoint(31, 144) << QSize(113, 17) << "Facile" << times21;
        // Taller than the others by what the "y" of "Moyen" needs, its text where theirs is.
        QTest::newRow("medium") << "niveau2" << QPoint(150, 144) << QSize(113, 21) << "Moyen" << times21;
        QTest::newRow("hard") << "niveau3" << QPoint(269, 144) << QSize(113, 17) << "Difficile" << times21;
        QTest::newRow("play") << "Button1" << QPoint(440, 72) << QSize(75, 25) << "Jouer"
                              << Look{"Tahoma", 15, false};
        QTest::newRow("random") << "Niveau4" << QPoint(402, 144) << QSize(113, 17) << "Aléatoire" << times21;
    }
    void controlsStandInPlace() {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QSize, size);
        QFETCH(QString, text);
        QFETCH(Look, look);
        TForm5 dialog;
        dialog.ensurePolished();
        auto* control = dialog.findChild<QWidget*>(name);
        // A wrong name gives a null pointer, and the row must end here because everything below
        // uses the control.
        QVERIFY(control);
        QCOMPARE(control->pos(), place);
        // QSize() is -1 by -1 and so not valid, which sends the two labels to the size hint; a
        // size of 0 by 0 would count as valid and be compared as it is.
        if (size.isValid()) {
            QCOMPARE(control->size(), size);
        } else {
            QCOMPARE(control->size(), control->sizeHint());
        }
        // Labels, the line edit and the buttons share no text() in a common base class, but all
        // have a "text" property, so one line serves every row.
        QCOMPARE(control->property("text").toString(), text);
        const QString mismatch = fontMismatch(control, look);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // The foreground role depends on the kind of control, so the control names it and the
        // colour must be the application's own for that role.
        QCOMPARE(control->palette().color(control->foregroundRole()),
                 QApplication::palette().color(control->foregroundRole()));
    }

    void tabOrderRunsFromTheNameToRandom() {
        TForm5 dialog;
        QStringList order;
        // The focus chain is a ring, so the walk ends when it is back at the name field. The test
        // comes after the body because the first widget is also the last.
        QWidget* widget = child<QWidget>(dialog, "Edit1");
        do {
            // The chain also holds widgets that Tab skips, such as labels and the dialog itself,
            // and these are left out of the order.
            if (widget->focusPolicy() & Qt::TabFocus) {
                order << widget->objectName();
            }
            widget = widget->nextInFocusChain();
        } while (widget != child<QWidget>(dialog, "Edit1"));
        QCOMPARE(order, QStringList({"Edit1", "niveau1", "niveau2", "niveau3", "Button1", "Niveau4"}));
    }

    void dialogOpensWithTheCaretInTheNameField() {
        TForm5 dialog;
        dialog.openModal();
        // Events still queued by the opening are delivered before the focus is read.
        QCoreApplication::processEvents();
        // focusWidget() gives the child that holds the focus inside the dialog, even when the
        // window system has not made the window active.
        QCOMPARE(dialog.focusWidget(), child<QWidget>(dialog, "Edit1"));
    }

    void everyRunStartsWithFacile() {
        TForm5 dialog;
        const gorlo::LevelButtons buttons = dialog.levelButtons();
        // The dialog has not been opened, so this level comes from its construction alone.
        QVERIFY(buttons.niveau1);
        QVERIFY(!buttons.niveau2 && !buttons.niveau3 && !buttons.Niveau4);
        QVERIFY(dialog.fermer());
    }

    void levelButtonsAreOneGroup_data() {
        QTest::addColumn<QString>("clicked");
        // How many times levelChanged is expected for one click: 1 for a new choice, 0 when the
        // button was already selected.
        QTest::addColumn<int>("changes");
        QTest::newRow("Moyen") << "niveau2" << 1;
        QTest::newRow("Difficile") << "niveau3" << 1;
        QTest::newRow("Aléatoire") << "Niveau4" << 1;
        // Clicking the selected button again keeps it selected: the player cannot clear them all.
        QTest::newRow("Facile again") << "niveau1" << 0;
    }
    void levelButtonsAreOneGroup() {
        QFETCH(QString, clicked);
        QFETCH(int, changes);
        TForm5 dialog;
        dialog.openModal();
        QSignalSpy levelChanged(&dialog, &TForm5::levelChanged);
        auto* button = dialog.findChild<QRadioButton*>(clicked);
        // The click lands 8 pixels from the left edge, on the round mark. A radio button takes
        // clicks only on its mark and text, and the middle of a button 113 pixels wide can lie
        // beyond a short text.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
        QCOMPARE(levelChanged.count(), changes);
        const gorlo::LevelButtons buttons = dialog.levelButtons();
        const QList<bool> checked{buttons.niveau1, buttons.niveau2, buttons.niveau3, buttons.Niveau4};
        // Exactly one checked button rules out both an empty group and two levels at once; the
        // next line tells that it is the clicked one.
        QCOMPARE(checked.count(true), 1);
        QVERIFY(button->isChecked());
    }

    void jouerArmsTheGameBeforeClosing() {
        TForm5 dialog;
        dialog.openModal();
        // Both start false, so a signal that never comes fails the test too.
        bool wasOpen = false;
        bool fermerStillSet = false;
        // The lambda runs while the signal is being emitted and so records the dialog as it is at
        // that moment. After the click it would be too late: the dialog is hidden and fermer() is
        // already false.
        connect(&dialog, &TForm5::jouerPressed, this, [&] {
            wasOpen = dialog.isVisible();
            fermerStillSet = dialog.fermer();
        });
        QSignalSpy jouer(&dialog, &TForm5::jouerPressed);
        QSignalSpy endProgram(&dialog, &TForm5::endProgramRequested);
        QSignalSpy closed(&dialog, &ModalWindow::closed);
        QTest::mouseClick(child<QWidget>(dialog, "Button1"), Qt::LeftButton);
        QCOMPARE(jouer.count(), 1);
        QVERIFY(wasOpen && fermerStillSet);
        QVERIFY(!dialog.fermer());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(endProgram.count(), 0);
    }

    void closingEndsTheProgramOnlyBeforeTheFirstJouer_data() {
        QTest::addColumn<bool>("jouerBefore");
        QTest::addColumn<bool>("byTitleBar");
        QTest::addColumn<int>("endRequests");
        // The expected count follows jouerBefore alone; both ways of closing must give the same
        // result.
        QTest::newRow("close box at start-up") << false << true << 1;
        QTest::newRow("close() at start-up") << false << false << 1;
        QTest::newRow("close box once reopened") << true << true << 0;
        QTest::newRow("close() once reopened") << true << false << 0;
    }
    void closingEndsTheProgramOnlyBeforeTheFirstJouer() {
        QFETCH(bool, jouerBefore);
        QFETCH(bool, byTitleBar);
        QFETCH(int, endRequests);
        TForm5 dialog;
        dialog.openModal();
        if (jouerBefore) {
            // This press closes the dialog and clears fermer(); the second openModal() shows it
            // again in that later state.
            QTest::mouseClick(child<QWidget>(dialog, "Button1"), Qt::LeftButton);
            dialog.openModal();
        }
        // Created after the preparation, or the closing by "Jouer" would be counted as well and
        // closed would give 2 instead of 1.
        QSignalSpy endProgram(&dialog, &TForm5::endProgramRequested);
        QSignalSpy closed(&dialog, &ModalWindow::closed);
        if (byTitleBar) {
            // The event goes to the native window, which exists only because the dialog has been
            // opened.
            testkit::closeByTitleBar(dialog);
        } else {
            dialog.close();
        }
        QCOMPARE(endProgram.count(), endRequests);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(closed.count(), 1);
        // A hidden dialog that is asked to close again is not being closed by the player.
        dialog.close();
        QCOMPARE(endProgram.count(), endRequests);
    }

    void enterAndEscapeDoNothing_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        for (const char* focus : {"Edit1", "niveau1"}) {
            // Return and the keypad's Enter have different key codes, so both are tried: two focus
            // places with three keys make six rows.
            for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape)}) {
                QTest::addRow("%s, %s", focus, qPrintable(QKeySequence(key).toString())) << focus << key;
            }
        }
    }
    void enterAndEscapeDoNothing() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        TForm5 dialog;
        dialog.openModal();
        auto* target = dialog.findChild<QWidget*>(focus);
        target->setFocus();
        QSignalSpy jouer(&dialog, &TForm5::jouerPressed);
        QSignalSpy closed(&dialog, &ModalWindow::closed);
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(dialog.isVisible());
        QCOMPARE(jouer.count(), 0);
        QCOMPARE(closed.count(), 0);
        // The flag must not have changed either, or a later closing would no longer end the
        // program.
        QVERIFY(dialog.fermer());
    }

    void nameAndLevelSurviveClosing() {
        TForm5 dialog;
        dialog.openModal();
        QTest::keyClicks(child<QWidget>(dialog, "Edit1"), "Alix");
        // click() presses the button whatever its geometry, as only the resulting choice matters
        // here.
        child<QAbstractButton>(dialog, "niveau3")->click();
        QTest::mouseClick(child<QWidget>(dialog, "Button1"), Qt::LeftButton);
        dialog.openModal();
        // This choice is made after "Jouer" and left by the close box, so it must be kept without
        // being confirmed.
        child<QAbstractButton>(dialog, "Niveau4")->click();
        testkit::closeByTitleBar(dialog);
        dialog.openModal();
        // The name has been through two closings by now, one by "Jouer" and one by the title bar.
        QCOMPARE(child<QLineEdit>(dialog, "Edit1")->text(), QString("Alix"));
        QVERIFY(dialog.levelButtons().Niveau4);
    }
};

// Widgets need the QApplication that this main creates. The .moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(StartDialogTest)
#include "tst_start_dialog.moc"
