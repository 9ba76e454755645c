// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as laid out: its controls, places, texts, fonts, colours and menu.

#include "app/forms/clickable_label.h"
#include "app/forms/tform1.h"
#include "app/forms/window_checks.h"
#include "player/notebook.h"
#include "support/app_kit/test_game.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

using namespace gorlo;

using testkit::child;
using testkit::fontMismatch;
using testkit::Look;

// The tests look at a window that is built and polished but never shown, so they read stored
// properties or render single widgets into images.
class MainWindowLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls init() before every test function and again for every data row, so each row
    // gets a window of its own.
    void init() {
        window_ = new TForm1;
        // Polishing applies style sheets and final fonts. Qt would otherwise leave it until the
        // first show, which does not happen here, and the label sizes and colours could be read
        // too early.
        window_->ensurePolished();
    }
    // This runs even when a failed check has left the test early, so the window is freed in that
    // case too.
    void cleanup() { delete window_; }

    void windowIsTitledGorloOnWhite() {
        QCOMPARE(window_->windowTitle(), QString("GORLO"));
        QCOMPARE(window_->palette().color(QPalette::Window), QColor(255, 255, 255));
    }

    void clientAreaBelowTheMenuIsFixed() {
        QWidget* central = window_->centralWidget();
        QCOMPARE(central->objectName(), QString("centralwidget"));
        QCOMPARE(central->minimumSize(), QSize(1094, 560));
        QCOMPARE(central->maximumSize(), QSize(1094, 560));
        // Without a layout nothing moves or resizes the controls, and the fixed places checked
        // below hold.
        QCOMPARE(central->layout(), nullptr);
    }

    void controlsStandInPaintingOrder() {
        QStringList names;
        // Direct children come in stacking order, the lowest first, so the list also tells which
        // control paints over which. The notebook comes first and lies beneath the labels.
        for (QWidget* child : window_->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            names << child->objectName();
        }
        QCOMPARE(names, QStringList({"CAHIER", "Label3", "Label1", "Label2", "Button1"}));
        // The casts check the real classes, since a plain QWidget with the right object name would
        // pass the list above. Here child is the helper function again; the loop variable of that
        // name has gone out of scope.
        QVERIFY(qobject_cast<Notebook*>(child<QWidget>(*window_, "CAHIER")));
        QVERIFY(qobject_cast<ClickableLabel*>(child<QWidget>(*window_, "Label3")));
    }

    void controlsStandInPlace_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("size"); // empty: a label that takes the size of its text
        QTest::addColumn<bool>("shown");
        QTest::newRow("notebook") << "CAHIER" << QPoint(0, 56) << QSize(1092, 505) << true;
        QTest::newRow("new game label") << "Label3" << QPoint(35, 8) << QSize() << false;
        QTest::newRow("title") << "Label1" << QPoint(435, 8) << QSize() << true;
        // Two rows above the client area, cut off on purpose.
        QTest::newRow("credit") << "Label2" << QPoint(1009, -2) << QSize() << true;
        QTest::newRow("hidden button") << "Button1" << QPoint(176, 0) << QSize(41, 25) << false;
    }
    void controlsStandInPlace() {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QSize, size);
        QFETCH(bool, shown);
        auto* control = window_->centralWidget()->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->pos(), place);
        // A default QSize is -1 x -1 and not valid, so the three label rows skip this check and
        // only the notebook and the button have their sizes compared.
        if (size.isValid()) {
            QCOMPARE(control->size(), size);
        }
        // The window itself is never shown, so isVisible() would be false for every control.
        // isVisibleTo() tells whether the control would appear if the window did.
        QCOMPARE(control->isVisibleTo(window_), shown);
    }

    void labelsShowTheirWholeText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("new game") << "Label3"
                                  << "Nouveau jeu";
        QTest::newRow("title") << "Label1"
                               << "JEU DU GORLO";
        QTest::newRow("credit") << "Label2"
                                << "Par Quintrax";
    }
    void labelsShowTheirWholeText() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        auto* label = window_->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        // Laid out at a fixed size, so that size must hold the text in the fonts this machine has.
        const QSize needed = label->sizeHint();
        // A label may be larger than its text needs but not smaller in either direction. The
        // message gives both sizes, as the outcome depends on the installed fonts.
        QVERIFY2(label->width() >= needed.width() && label->height() >= needed.height(),
                 qPrintable(QString("%1x%2 holds no %3x%4")
                                .arg(label->width())
                                .arg(label->height())
                                .arg(needed.width())
                                .arg(needed.height())));
        // With the text at the top, any spare height of the label stays below it.
        QVERIFY(label->alignment() & Qt::AlignTop);
    }

    void titleNeverCoversTheNotebook() {
        // bottom() is the last row inside the label, top + height - 1. A title starting at row 8
        // may be 48 rows high: it then ends at row 55, just above the notebook's first row, 56.
        QVERIFY(child<QWidget>(*window_, "Label1")->geometry().bottom() <
                child<QWidget>(*window_, "CAHIER")->geometry().top());
    }

    void labelsHaveTheirLooks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Look>("look");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("opaque");
        // The credit is expected in the desktop's own text colour, so the value is read from the
        // application palette rather than written as a constant.
        const QColor windowText = QApplication::palette().color(QPalette::WindowText);
        QTest::newRow("new game, yellow and underlined")
            << "Label3" << Look{"Tahoma", 13, true, true} << QColor(255, 255, 0) << false;
        QTest::newRow("title, aqua") << "Label1" << Look{"Tahoma", 35, true} << QColor(0, 255, 255) << true;
        QTest::newRow("credit, window font") << "Label2" << Look{"Tahoma", 13, true} << windowText << true;
    }
    void labelsHaveTheirLooks() {
        QFETCH(QString, name);
        QFETCH(Look, look);
        QFETCH(QColor, colour);
        QFETCH(bool, opaque);
        auto* label = window_->findChild<QLabel*>(name);
        const QString mismatch = fontMismatch(label, look);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(label->palette().color(label->foregroundRole()), colour);
        // The palette only says which colour is set; this checks that the colour turns up when the
        // label is painted.
        QVERIFY(testkit::paintsColour(label, colour));
        // Rendered alone over a marker colour, an opaque label covers it with the window's white.
        QImage image(label->size(), QImage::Format_RGB32);
        // Red is neither the window's white nor one of the fixed label colours, so a pixel that
        // was left alone can be recognised.
        const QColor marker(255, 0, 0);
        image.fill(marker);
        // The empty flags matter: by default render() also draws the widget's background, which
        // would cover the marker even under a label that is not opaque.
        label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        // The corner pixel decides: it stays red for Label3, and turns white for Label1 and
        // Label2.
        QCOMPARE(QColor(image.pixel(0, 0)), opaque ? QColor(255, 255, 255) : marker);
    }

    void windowFontIsTahomaBold() {
        const QString mismatch = fontMismatch(window_->centralWidget(), Look{"Tahoma", 13, true});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void newGameLabelShowsAPointingHand() {
        QCOMPARE(child<QWidget>(*window_, "Label3")->cursor().shape(), Qt::PointingHandCursor);
    }

    void hiddenButtonHasNoCaptionAndTakesNoFocus() {
        QVERIFY(child<QAbstractButton>(*window_, "Button1")->text().isEmpty());
        QCOMPARE(child<QAbstractButton>(*window_, "Button1")->focusPolicy(), Qt::NoFocus);
    }

    void menuHoldsTheFiveCommands() {
        QMenuBar* bar = window_->menuBar();
        QCOMPARE(bar->objectName(), QString("MainMenu1"));
        struct Entry {
            QString menu;
            QString title;
            QStringList items;
            QStringList captions;
        };
        // The outer order is the order on the menu bar, and in each entry items and captions run
        // in parallel: items[i] is the object name of the action whose text is captions[i].
        const QList<Entry> expected = {
            {"N1", "?", {"Apropos1", "Apropos2"}, {"Aide", "A propos"}},
            {"Option1",
             "Option",
             {"Nouveaujeu1", "Niveau1", "Records1"},
             {"Nouveau jeu", "Niveau", "Voir les records"}},
        };
        const QList<QAction*> top = bar->actions();
        // The sizes are compared before the loop because top is indexed by the positions of
        // expected; a missing menu then fails here instead of reading past the end.
        QCOMPARE(top.size(), expected.size());
        for (int m = 0; m < expected.size(); ++m) {
            QMenu* menu = top[m]->menu();
            QVERIFY(menu);
            QCOMPARE(menu->objectName(), expected[m].menu);
            QCOMPARE(menu->title(), expected[m].title);
            const QList<QAction*> items = menu->actions();
            QCOMPARE(items.size(), expected[m].items.size());
            for (int i = 0; i < items.size(); ++i) {
                QCOMPARE(items[i]->objectName(), expected[m].items[i]);
                QCOMPARE(items[i]->text(), expected[m].captions[i]);
                // Letter keys pressed in the main window are the player's guesses, so no command
                // may claim a key for itself.
                QVERIFY(items[i]->shortcut().isEmpty());
                QVERIFY(!items[i]->isCheckable());
                QVERIFY(items[i]->isEnabled());
            }
        }
    }

  private:
    // Owned by the test object from init() to cleanup(), and replaced before each test or data
    // row.
    TForm1* window_ = nullptr;
};

QTEST_MAIN(MainWindowLayoutTest)
#include "tst_main_window_layout.moc"
