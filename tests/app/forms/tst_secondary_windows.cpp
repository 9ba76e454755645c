// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The About, Help and Records windows: frames, texts quoted with their spaces, fonts and colours.

#include "app/forms/tform2.h"
#include "app/forms/tform3.h"
#include "app/forms/tform4.h"
#include "app/forms/window_checks.h"
#include "support/app_kit/test_game.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using namespace gorlo;
using testkit::child;
using testkit::fontMismatch;
using testkit::Look;

namespace {

// Expected colours are compared as exact RGB values, so a near shade does not pass.
const QColor windowWhite(255, 255, 255);
const QColor labelAqua(0, 255, 255);
const QColor grey(128, 128, 128);
const QColor silver(192, 192, 192);

// Builds the window a data row names and hands its ownership to the caller. Every name other than
// TForm2 and TForm3 gives a TForm4, so a new window needs a branch of its own before rows can use
// it.
std::unique_ptr<ModalWindow> makeWindow(const QString& name) {
    std::unique_ptr<ModalWindow> window;
    if (name == "TForm2") {
        window = std::make_unique<TForm2>();
    } else if (name == "TForm3") {
        window = std::make_unique<TForm3>();
    } else {
        window = std::make_unique<TForm4>();
    }
    // As on its way to the screen: its style sheets applied, its labels fitted to their text.
    window->ensurePolished();
    return window;
}

} // namespace

// Most checks run on windows that are never opened; the slots that call openModal() look at what
// changes on the way to the screen or on closing. Each test creates its windows locally, and they
// are destroyed when it ends.
class SecondaryWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void framesAreFixedDialogs_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::newRow("About") << "TForm2"
                               << "A propos" << QSize(540, 418);
        QTest::newRow("Help") << "TForm3"
                              << "Aide" << QSize(542, 379);
        QTest::newRow("Records") << "TForm4"
                                 << "Records" << QSize(452, 444);
    }
    void framesAreFixedDialogs() {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        // The result is held as a ModalWindow, so the same checks serve all three windows.
        const auto form = makeWindow(window);
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(form->size(), client);
        QCOMPARE(form->minimumSize(), client);
        QCOMPARE(form->maximumSize(), client);
        const Qt::WindowFlags flags = form->windowFlags();
        // The type is masked out and compared whole because window types share bits: Qt::Tool
        // contains all the bits of Qt::Dialog, and a plain bit test would accept it.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // Neither button may be present: the flags are combined first, so one of them alone is
        // enough to fail.
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        form->openModal();
        QVERIFY(form->isVisible());
        // Checked again after opening, since centring and showing must not change the client size.
        QCOMPARE(form->size(), client);
    }

    void labelsReadAsLaidOut_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("text"); // empty: a text of our own choosing
        QTest::addColumn<Look>("look");
        QTest::addColumn<QColor>("colour");
        const QString tnr = "Times New Roman";
        const QColor windowText = QApplication::palette().color(QPalette::WindowText);
        // Adds one row for the Help window. The prefix keeps row names apart, as both windows have
        // labels with the same object names, such as Label1.
        auto help = [&](const char* name, QPoint place, const char* text, Look look, QColor colour) {
            QTest::addRow("Help %s", name) << "TForm3" << name << place << QString(text) << look << colour;
        };
        help("Label1", {144, 0}, "REGLE DU JEU", {tnr, 32, true}, windowText);
        help("Label2", {18, 64}, "Trouver le mot cacher sous le tirets pour eviter que", {tnr, 24},
             windowText);
        help("Label3", {144, 93}, "l'homme soit gorlo.", {tnr, 24}, windowText);
        help("Label4", {18, 133}, "Pour jouer c'est simple il suffit juste d'appuyer sur ", {tnr, 24},
             windowText);
        help("Label5", {106, 162}, "une touche (lettre) du clavier. ", {tnr, 24}, windowText);
        help("Label6", {8, 202}, "Lorsque l'homme est dessiné completement alors vous", {tnr, 24},
             windowText);
        help("Label7", {26, 231}, "avez perdu mais si vous avez tout affiché les mots", {tnr, 24},
             windowText);
        // The leading space and the double space belong to the expected text; the comparison is
        // exact, so tidying them here or in the window breaks the test.
        help("Label8", {121, 260}, " cachés  vous avez gagné.", {tnr, 24}, windowText);
        help("Label9", {458, 354}, "By Quintrax", {tnr, 16}, silver);
        auto about = [&](const char* name, QPoint place, const char* text, Look look, QColor colour) {
            QTest::addRow("About %s", name) << "TForm2" << name << place << QString(text) << look << colour;
        };
        about("Label1", {179, 8}, "Crée par M. ", {tnr, 32, true}, labelAqua);
        about("Label3", {147, 72}, "", {tnr, 64, true}, grey);
        about("Label2", {97, 131}, "", {tnr, 64, true}, grey);
        about("Label4", {179, 198}, "", {tnr, 64, true}, grey);
        about("Label7", {224, 277}, "QUINTRAX", {tnr, 16, true}, silver);
        about("Label5", {128, 305}, "", {tnr, 32, true}, labelAqua);
        about("Label6", {25, 347}, "", {tnr, 32, true}, labelAqua);
    }
    void labelsReadAsLaidOut() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, text);
        QFETCH(Look, look);
        QFETCH(QColor, colour);
        const auto form = makeWindow(window);
        auto* label = form->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->pos(), place);
        if (text.isEmpty()) {
            // Trimming makes a label that holds nothing but spaces fail as well.
            QVERIFY(!label->text().trimmed().isEmpty());
        } else {
            QCOMPARE(label->text(), text);
        }
        // Plain text keeps Qt from guessing the format, so characters that look like markup would
        // be shown as they are.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // These labels must fit their text exactly, whereas those of the main window may be
        // larger. This relies on makeWindow() having polished the window, since the fitting
        // follows from that.
        QCOMPARE(label->size(), label->sizeHint());
        const QString mismatch = fontMismatch(label, look);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(label->palette().color(label->foregroundRole()), colour);
        // Looks for the colour in the painted label, as a palette entry alone does not prove that
        // it is used.
        QVERIFY(testkit::paintsColour(label, colour));
    }

    // The windows fit their labels on their way to the screen, not when built: opened as the game
    // opens them, every label has the size of its text, and the version is centred under the credits.
    void labelsFitWhenOpened_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("About") << "TForm2";
        QTest::newRow("Help") << "TForm3";
    }
    void labelsFitWhenOpened() {
        QFETCH(QString, window);
        // The windows are built directly because makeWindow() would polish them, and the fitting
        // would then be done before the opening this test is about.
        std::unique_ptr<ModalWindow> form = window == "TForm2" ? std::unique_ptr<ModalWindow>(new TForm2)
                                                               : std::unique_ptr<ModalWindow>(new TForm3);
        // Events left over from construction are delivered first, while the window is still
        // hidden. Fitting that works only when the opening follows construction immediately would
        // therefore be noticed.
        QCoreApplication::processEvents();
        form->openModal();
        for (QLabel* label : form->findChildren<QLabel*>()) {
            // The label's object name serves as the message, since the loop would not otherwise
            // tell which one failed.
            QVERIFY2(label->size() == label->sizeHint(), qPrintable(label->objectName()));
        }
        // The search gives null in a window without a version label, and the centring check is
        // then skipped.
        if (auto* version = form->findChild<QLabel*>("versionLabel")) {
            // The division drops the half pixel: in the 540 wide About window, a label 101 wide
            // stands at (540 - 101) / 2 = 219.
            QCOMPARE(version->x(), (form->width() - version->width()) / 2);
        }
        form->close();
    }

    void aboutWindowNamesNoRealPerson() {
        TForm2 about;
        QString phone = about.findChild<QLabel*>("Label5")->text();
        const QString mail = about.findChild<QLabel*>("Label6")->text();
        QVERIFY2(phone.remove(' ').count('0') == phone.size(), qPrintable(phone));
        // The top-level domain .invalid is reserved and never resolves, so an address under it
        // cannot reach anybody.
        QVERIFY2(mail.endsWith(".invalid"), qPrintable(mail));
    }

    void aboutAndHelpAreWhite() {
        TForm2 about;
        TForm3 help;
        // Neither window is polished or shown here, so the white has to be in the palette from
        // construction on. The colour is read through the window's own background role, the one it
        // is filled with.
        QCOMPARE(about.palette().color(about.backgroundRole()), windowWhite);
        QCOMPARE(help.palette().color(help.backgroundRole()), windowWhite);
    }

    void helpButtonClosesTheWindow() {
        TForm3 help;
        // Needed for the font check below, as the button may not have its final font before
        // polishing.
        help.ensurePolished();
        QCOMPARE(child<QPushButton>(help, "Button1")->text(), QString("Fermer"));
        QCOMPARE(child<QPushButton>(help, "Button1")->geometry(), QRect(232, 336, 65, 25));
        const QString mismatch = fontMismatch(child<QPushButton>(help, "Button1"), Look{"Tahoma", 11, false});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QSignalSpy closed(&help, &ModalWindow::closed);
        // The second round shows that a closed window can be opened and closed again, and that
        // closed is emitted once each time: the count is 1 after the first round and 2 after the
        // second.
        for (int opening = 1; opening <= 2; ++opening) {
            help.openModal();
            QTest::mouseClick(child<QPushButton>(help, "Button1"), Qt::LeftButton);
            QVERIFY(!help.isVisible());
            QCOMPARE(closed.count(), opening);
        }
    }

    void helpButtonIsTheOnlyTabStop() {
        TForm3 help;
        QList<QWidget*> stops;
        // The search goes through all levels of children, so a nested widget that takes the focus
        // would be found too.
        for (QWidget* child : help.findChildren<QWidget*>()) {
            // This is a bit test because policies combine: StrongFocus includes TabFocus and
            // counts as a stop, while ClickFocus does not.
            if (child->focusPolicy() & Qt::TabFocus) {
                stops << child;
            }
        }
        QCOMPARE(stops, QList<QWidget*>{child<QWidget>(help, "Button1")});
    }

    void aboutAndRecordsHaveNoButtons() {
        TForm2 about;
        TForm4 records;
        // With no push button inside, these windows depend on the frame's close box, which the
        // frame test requires.
        QVERIFY(about.findChildren<QPushButton*>().isEmpty());
        QVERIFY(records.findChildren<QPushButton*>().isEmpty());
    }

    void recordsHoldsOneEmptyPage() {
        TForm4 records;
        auto* notebook = records.findChild<QStackedWidget*>("Notebook2");
        QVERIFY(notebook);
        QCOMPARE(notebook->geometry(), QRect(96, 192, 150, 150));
        QCOMPARE(notebook->frameShape(), QFrame::NoFrame);
        QCOMPARE(notebook->count(), 1);
        // A stacked widget displays no captions, so the page's name is kept in its window title,
        // where it can be read but not seen.
        QCOMPARE(notebook->currentWidget()->windowTitle(), QString("Par défaut"));
        // children() also lists objects that are not widgets, so a layout left on the page would
        // fail this as well.
        QVERIFY(notebook->currentWidget()->children().isEmpty());
    }

    void recordsShowOnlyTheButtonFace() {
        // A theme whose button face differs from its window colour tells the two apart.
        const QPalette original = QApplication::palette();
        // The colours are changed on a copy, so original still holds the palette to put back at
        // the end.
        QPalette theme = original;
        theme.setColor(QPalette::Button, QColor(212, 208, 200));
        theme.setColor(QPalette::Window, QColor(90, 90, 90));
        // Set before the window is built, so that it takes its colours from this theme from the
        // start.
        QApplication::setPalette(theme);
        {
            // The inner block destroys the window before the palette is restored, so it never sees
            // the change back.
            TForm4 records;
            // grab() paints the window with its children without showing it. Both images use
            // Format_RGB32, as images of different formats do not compare equal.
            const QImage image = records.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QImage face(image.size(), QImage::Format_RGB32);
            face.fill(QColor(212, 208, 200));
            // Every pixel must be the button face, so a single pixel of the grey window colour, a
            // frame line or a visible notebook page is enough to fail.
            QVERIFY(image == face);
        }
        QApplication::setPalette(original);
    }
};

QTEST_MAIN(SecondaryWindowsTest)
#include "tst_secondary_windows.moc"
