// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows game in Wine's virtual desktop, where Wine frames the windows and hands out the keyboard
// as Windows does: what a Windows player meets of the desktop. The start dialog and the main window
// come up centred by their outer frames; F10, as in Windows' own applications, and a lone Alt select
// the menu bar without opening a menu, Down opens it, Escape steps back to the bar and out of it, and
// the next letter is a guess again. One game, checked in order.
//
// Environment: GORLO_WINDOWS_GAME, the game as the tests start it (.exe); GORLO_FIRST_DISPLAY, the
// first X display number to try.

#include "clients/wine/driver/wine_desktop.h"
#include "support/x_window/x_window_driver.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace gorlo::testkit;

namespace {

constexpr int startDeadlineMs = 90'000;
constexpr int deadlineMs = 20'000;
constexpr QSize desktopSize(1280, 960);
// The word is MOT: its third dash ends the game's opening drawing.
constexpr QPoint thirdDash(460 + 20, 490);
// The menu bar's first entry, "?", in the bar.
constexpr QRect firstEntry(0, 0, 24, 16);

bool centredOn(QRect frame, QSize desktop) {
    // Within one pixel, in half pixels: 2 * left + width is twice the centre.
    return qAbs(2 * frame.left() + frame.width() - desktop.width()) <= 2 &&
           qAbs(2 * frame.top() + frame.height() - desktop.height()) <= 2;
}

QString describe(QRect r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

// Keys as the keyboard types them, to whichever window Windows gives the keyboard.
bool press(const QStringList& names) {
    return xdotool(QStringList{"key", "--delay", "12"} + names, nullptr, 60000);
}

} // namespace

class WindowsDesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WineDesktop> desktop_;
    QProcess game_;
    quint32 desktopWindow_ = 0;
    // What Windows draws around a client area: the side and bottom borders, and the caption with the
    // top border, learnt from the start dialog.
    int border_ = 0, caption_ = 0;
    ShownWindow dialog_, main_;
    int menuHeight_ = 0;

    QList<ShownWindow> gameWindows() const { return shownWindows(desktopWindow_); }

    // A point of the main window's notebook, in the main window's X window.
    QPoint inNotebook(QPoint canvas) const {
        return canvas + QPoint(border_, caption_ + menuHeight_ + notebookArea().top());
    }
    QImage mainShot() const { return grab(main_.id); }
    QImage menuBarEntry() const { return mainShot().copy(firstEntry.translated(border_, caption_)); }
    // The windows in front of the main window: its open menus.
    int openMenus() const {
        const QList<ShownWindow> shown = gameWindows();
        const auto at = std::find_if(shown.begin(), shown.end(),
                                     [this](const ShownWindow& w) { return w.id == main_.id; });
        return at == shown.end() ? -1 : int(shown.end() - at) - 1;
    }
    // The n-th wrong letter's place in the error row (n from 1): ink there once it is written.
    bool wrongLetterWritten(int n) {
        const int left = 300 + 80 * (n - 1) + 150;
        return waitFor(
            [&] {
                return anyDark(mainShot(), QRect(inNotebook({left, 20}), QSize(50, 90)));
            },
            deadlineMs);
    }

    // `selectBar` selects the menu bar, which must show its first entry selected and no menu; Down
    // opens that menu; two Escapes close it and let go of the bar, and the next letter counts.
    void intoTheMenusAndBack(const QStringList& selectBar, int wrongLetters) {
        QVERIFY2(main_.id != 0, "the game never got this far");
        const QImage before = menuBarEntry();
        QVERIFY(press(selectBar));
        QVERIFY2(waitFor([&] { return menuBarEntry() != before; }, deadlineMs),
                 "the menu bar's first entry was never selected");
        QCOMPARE(openMenus(), 0);
        const QImage selected = menuBarEntry();
        QVERIFY(press({"Down"}));
        QVERIFY2(waitFor([&] { return openMenus() == 1; }, deadlineMs), "Down opened no menu");
        QVERIFY(press({"Escape"}));
        QVERIFY2(waitFor([&] { return openMenus() == 0 && menuBarEntry() == selected; }, deadlineMs),
                 "Escape did not close the menu back to the bar");
        QVERIFY(press({"Escape"}));
        QVERIFY2(waitFor([&] { return menuBarEntry() == before; }, deadlineMs),
                 "the second Escape did not let go of the menu bar");
        QVERIFY(press({wrongLetters == 1 ? "q" : "x"}));
        QVERIFY2(wrongLetterWritten(wrongLetters), "the letter typed after the menus did not count");
    }

  private slots:
    void initTestCase() {
        desktop_ = std::make_unique<WineDesktop>();
        QString why;
        QVERIFY2(desktop_->start(&why), qPrintable(why));
        QVERIFY2(desktop_->useVirtualDesktop(desktopSize, &why), qPrintable(why));
        QVERIFY(desktop_->launch(game_, qEnvironmentVariable("GORLO_WINDOWS_GAME"),
                                 {QStringLiteral("--word"), QStringLiteral("MOT")}));
        QVERIFY2(waitServing(
                     [&] {
                         for (const ShownWindow& w : shownWindows()) {
                             if (w.frame.size() == desktopSize && windowName(w.id).endsWith("Wine desktop")) {
                                 desktopWindow_ = w.id;
                             }
                         }
                         return desktopWindow_ != 0;
                     },
                     startDeadlineMs),
                 "Wine's virtual desktop never came up");
    }

    void startDialogCentredByItsFrame() {
        // The dialog framed: its client area and a little more. The main window may stand behind it
        // already, never in front.
        const auto framedDialog = [](QSize frame) {
            return frame.width() > dialogClientSize.width() &&
                   frame.width() < dialogClientSize.width() + 40 &&
                   frame.height() > dialogClientSize.height() &&
                   frame.height() < dialogClientSize.height() + 80;
        };
        if (!waitServing(
                [&] {
                    const QList<ShownWindow> shown = gameWindows();
                    return !shown.isEmpty() && framedDialog(shown.back().frame.size());
                },
                startDeadlineMs)) {
            QStringList seen;
            for (const ShownWindow& w : gameWindows()) {
                seen << QStringLiteral("\"%1\" %2").arg(windowName(w.id), describe(w.frame));
            }
            QFAIL(qPrintable("no start dialog in front; the desktop shows: " + seen.join(", ")));
        }
        dialog_ = gameWindows().back();
        const QSize frame = dialog_.frame.size();
        border_ = (frame.width() - dialogClientSize.width()) / 2;
        caption_ = frame.height() - dialogClientSize.height() - border_;
        // Wine draws Windows' frame around the client area: a border, and a caption above.
        QVERIFY2(border_ > 0 && caption_ > border_,
                 qPrintable("the dialog's frame is " + describe(dialog_.frame)));
        QVERIFY2(centredOn(dialog_.frame, desktopSize),
                 qPrintable("the dialog's frame is " + describe(dialog_.frame)));
    }

    void mainWindowCentredByItsFrame() {
        QVERIFY2(dialog_.id != 0, "the game never got this far");
        QVERIFY(click(dialog_.id, border_ + facileInDialog.x(), caption_ + facileInDialog.y()));
        QVERIFY(click(dialog_.id, border_ + jouerInDialog.x(), caption_ + jouerInDialog.y()));
        QVERIFY2(waitServing(
                     [&] {
                         const QList<ShownWindow> shown = gameWindows();
                         return shown.size() == 1 && shown.front().id != dialog_.id;
                     },
                     deadlineMs),
                 "the main window did not replace the start dialog");
        const ShownWindow main = gameWindows().front();
        const QString frame = "the main window's frame is " + describe(main.frame);
        menuHeight_ = main.frame.height() - caption_ - border_ - mainClientSize.height();
        QVERIFY2(main.frame.width() == mainClientSize.width() + 2 * border_ && menuHeight_ > 10 &&
                     menuHeight_ < 40,
                 qPrintable(frame));
        // The menus are tried once the game's opening is drawn, whatever the place.
        QVERIFY2(
            waitFor([&] { return dark(grab(main.id).pixelColor(inNotebook(thirdDash))); }, startDeadlineMs),
            "the word's dashes were never drawn");
        main_ = main;
        QVERIFY2(centredOn(main.frame, desktopSize), qPrintable(frame));
    }

    void f10SelectsTheMenuBar() { intoTheMenusAndBack({"F10"}, 1); }

    void loneAltSelectsTheMenuBar() { intoTheMenusAndBack({"alt"}, 2); }

    void cleanupTestCase() {
        if (desktop_) {
            desktop_->endWine(20000);
        }
        if (game_.state() != QProcess::NotRunning && !game_.waitForFinished(20000)) {
            game_.kill();
            game_.waitForFinished();
        }
        desktop_.reset();
    }
};

QTEST_GUILESS_MAIN(WindowsDesktopTest)
#include "tst_windows_desktop.moc"
