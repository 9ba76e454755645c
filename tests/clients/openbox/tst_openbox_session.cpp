// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a player sees it on a desktop with a window manager: openbox frames every window, and the
// game is driven from outside with real keys, clicks and title-bar drags. One session plays through
// every window; each row of the table reports one thing the session saw.

#include "support/game_session/game_session.h"
#include "support/game_session/x_window_probe.h"
#include "support/x_window/x_desktop.h"
#include "support/x_window/x_window_driver.h"

#include <QMap>
#include <QProcess>
#include <QTest>

using namespace gorlo;

namespace {

constexpr int deadlineMs = 15000;
// "Jouer" and the name field in the start dialog, in its client coordinates.
constexpr int jouerX = 440 + 37, jouerY = 72 + 12;
// The credit "Par Quintrax" at (1009, -2) of the main window's client area, whose width is 1094.
constexpr int creditLeft = 1009, clientWidth = 1094;

bool centredOn(QRect frame, QRect desktop) {
    // Within one pixel, in half pixels: 2 * left + width is twice the centre.
    return qAbs(2 * frame.left() + frame.width() - 2 * desktop.left() - desktop.width()) <= 2 &&
           qAbs(2 * frame.top() + frame.height() - 2 * desktop.top() - desktop.height()) <= 2;
}

QString describe(QRect r) {
    return QString("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

// The mean length of the horizontal runs of ink in a part of a screenshot: the thickness of upright
// strokes, which emboldening widens.
double strokeWidth(const QImage& shot, QRect area) {
    int inked = 0, runs = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool inRun = false;
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool ink = qGray(shot.pixel(x, y)) < 110;
            inked += ink;
            runs += ink && !inRun;
            inRun = ink;
        }
    }
    return runs == 0 ? 0.0 : double(inked) / runs;
}

} // namespace

class OpenboxSessionTest : public QObject {
    Q_OBJECT

    QProcess openbox_;
    testkit::GameSession game_;
    testkit::XServer x_;
    QMap<QString, QStringList> seen_; // check -> what went wrong; an entry with no problem passed

    void note(const QString& check, bool ok, const QString& problem = {}) {
        QStringList& problems = seen_[check];
        if (!ok) {
            problems << (problem.isEmpty() ? QStringLiteral("failed") : problem);
        }
    }

    // The program's framed windows on screen (its menus are override-redirect popups).
    QList<quint32> windows() {
        QList<quint32> framed;
        for (const quint32 w : testkit::visibleWindows(game_.process().processId())) {
            if (!x_.popup(w)) {
                framed << w;
            }
        }
        return framed;
    }

    // Waits for a window of the program other than the main window to come up.
    quint32 waitForSmallWindow() {
        quint32 found = 0;
        testkit::waitFor(
            [&] {
                for (const quint32 w : windows()) {
                    if (w != game_.mainWindow()) {
                        found = w;
                        return true;
                    }
                }
                return false;
            },
            deadlineMs);
        return found;
    }

    bool waitGone(quint32 window) {
        return testkit::waitFor([&] { return !x_.viewable(window); }, deadlineMs);
    }

    // Two round trips through the program's event loop: every event sent before has been handled.
    bool settle(quint32 window) {
        return testkit::ping(window, deadlineMs) >= 0 && testkit::ping(window, deadlineMs) >= 0;
    }

    // Opens a window from the main window's menu bar by keyboard: Alt, then arrows, then Enter.
    bool openFromMenu(const QStringList& path) {
        return testkit::keys(game_.mainWindow(), QStringList{"alt"} + path + QStringList{"Return"}, 80);
    }

    // Drags the window by the middle of its title bar, as a user moves a window, in steps paced like a
    // hand's; what went wrong, if anything.
    QString dragBy(quint32 window, QPoint by) {
        const QRect frame = x_.frame(window);
        const QRect client = testkit::geometry(window);
        const QPoint grip(frame.center().x(), frame.top() + (client.top() - frame.top()) / 2);
        QStringList drag{"mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1"};
        constexpr int steps = 8;
        for (int step = 1; step <= steps; ++step) {
            const QPoint at = grip + by * step / steps;
            drag << "sleep"
                 << "0.03"
                 << "mousemove" << QString::number(at.x()) << QString::number(at.y());
        }
        drag << "sleep"
             << "0.03"
             << "mouseup"
             << "1";
        if (!testkit::xdotool(drag)) {
            return QStringLiteral("xdotool failed");
        }
        if (testkit::waitFor([&] { return x_.frame(window).topLeft() == frame.topLeft() + by; },
                             deadlineMs)) {
            return {};
        }
        return QString("dragged from %1 to %2").arg(describe(frame), describe(x_.frame(window)));
    }

    // First showing centred by the frame, inside the desktop.
    void checkCentred(const QString& name, quint32 window) {
        // The window manager frames a window once it is mapped and tells the frame's size after that;
        // the window then takes its place.
        const QRect desktop = x_.desktop();
        testkit::waitFor([&] { return centredOn(x_.frame(window), desktop); }, 3000);
        const QRect frame = x_.frame(window);
        note(name + " centred", centredOn(frame, desktop),
             QString("frame %1 on desktop %2").arg(describe(frame), describe(desktop)));
        note("no frame above or left of the desktop",
             frame.left() >= desktop.left() && frame.top() >= desktop.top(),
             name + " frame " + describe(frame));
    }

    void checkCaption(quint32 window, const QString& when) {
        const QString captions = x_.captions(window);
        note("start dialog caption empty", captions == "|", when + ": " + captions);
    }

    // The keys that must leave the window open.
    void checkKeysIgnored(const QString& check, quint32 window, const QStringList& keys) {
        for (const QString& key : keys) {
            const bool sent = testkit::keys(window, {key});
            note(check, sent && settle(window) && x_.viewable(window), key + " closed the window");
        }
    }

    // Closes a small window by `close`, opens it again by `open` and checks the window came back as
    // the same native window at the same place. False if `close` did not close it.
    bool reopen(const QString& name, quint32& window, const std::function<bool()>& close,
                const std::function<bool()>& open, const QString& how) {
        const QRect place = x_.frame(window);
        if (!close() || !waitGone(window)) {
            note(name + " reopens where it stood", false, how + " did not close it");
            return false;
        }
        if (!open()) {
            note(name + " reopens where it stood", false, "could not open it again");
            return true;
        }
        const quint32 again = waitForSmallWindow();
        note(name + " keeps its native window", again == window,
             QString("after %1: window %2, was %3").arg(how).arg(again).arg(window));
        const bool back = testkit::waitFor([&] { return x_.frame(again) == place; }, 2000);
        note(name + " reopens where it stood", back,
             QString("after %1: %2, stood at %3").arg(how, describe(x_.frame(again)), describe(place)));
        window = again;
        return true;
    }

    void runSession() {
        // The start dialog, alone on the screen.
        const quint32 dialog = waitForSmallWindow();
        if (dialog == 0) {
            note("start dialog centred", false, "the start dialog did not come up");
            return;
        }
        checkCentred("start dialog", dialog);
        checkCaption(dialog, "first opening");
        checkKeysIgnored("start dialog ignores Escape and Enter", dialog, {"Escape", "Return", "KP_Enter"});
        // Regular Tahoma, the name field's font, to set the bold labels against.
        testkit::keys(dialog, {"Q", "u", "i", "n", "t", "r", "a", "x"});
        settle(dialog);
        regularStroke_ = strokeWidth(testkit::grab(dialog), QRect(199, 32, 154, 15));

        const QString problem = game_.playFromDialog(deadlineMs);
        if (!problem.isEmpty()) {
            QStringList seen;
            for (quint32 w : testkit::visibleWindows(game_.process().processId())) {
                seen << QString("%1 popup %2 %3").arg(w).arg(x_.popup(w)).arg(x_.captions(w));
            }
            note("main window centred", false, problem + seen.join(", "));
            return;
        }
        const quint32 main = game_.mainWindow();
        checkCentred("main window", main);
        checkCredit();

        // The start dialog again, from "Niveau": kept, in place, untitled, also after a move.
        const QStringList niveau{"Right", "Down", "Down"};
        quint32 window = dialog;
        auto openDialog = [&] { return openFromMenu(niveau); };
        auto jouer = [&] { return testkit::click(window, jouerX, jouerY); };
        auto closeBox = [&] { return testkit::requestClose(window); };
        if (!openDialog()) {
            note("start dialog reopens where it stood", false, "\"Niveau\" did not open it");
            return;
        }
        window = waitForSmallWindow();
        note("start dialog keeps its native window", window == dialog, "after \"Jouer\"");
        checkCaption(window, "reopened from \"Niveau\"");
        reopen("start dialog", window, jouer, openDialog, "\"Jouer\"");
        const QString dragged = dragBy(window, QPoint(-120, 70));
        note("start dialog moved by the user", dragged.isEmpty(), dragged);
        reopen("start dialog", window, closeBox, openDialog, "the close box after a move");
        checkCaption(window, "reopened after a move");
        checkKeysIgnored("start dialog ignores Escape and Enter", window, {"Escape", "Return", "KP_Enter"});
        closeBox();
        waitGone(window);

        smallWindow("Help", {"Down"}, {"Escape"});
        smallWindow("About", {"Down", "Down"}, {"Escape", "Return", "KP_Enter"});
        smallWindow("Records", {"Right", "Down", "Down", "Down"}, {"Escape", "Return", "KP_Enter"});
        checkKeys();
    }

    // The program's menus on screen: popups of its own, unframed.
    QList<QRect> openMenus() {
        QList<QRect> menus;
        for (const quint32 w : testkit::visibleWindows(game_.process().processId())) {
            if (x_.popup(w)) {
                menus << testkit::geometry(w);
            }
        }
        return menus;
    }

    // The n-th wrong letter's place in the error row (n from 1): ink there once it is written.
    bool wrongLetterWritten(int n) {
        const int left = 300 + 80 * (n - 1) + 150;
        return testkit::waitFor([&] { return game_.anyDark(game_.grab(), left, 20, left + 50, 110); },
                                deadlineMs);
    }

    // Keys as on the desktop the game comes from: letters with Alt (the menu bar's) or with the logo key
    // (the desktop's) are no guesses; F10 and Alt reach the menus, and once a menu is closed the next
    // letter is a guess again. Raw xdotool keys while a menu is open: the menu has the keyboard.
    void checkKeys() {
        const quint32 main = game_.mainWindow();
        // The word is CHAT: its fourth dash ends the opening, after which letters count.
        if (!testkit::waitFor([&] { return testkit::dark(game_.canvasPixel(game_.grab(), 560, 490)); },
                              deadlineMs)) {
            note("Alt, logo-key and Ctrl letters are no guesses", false, "the game's dashes were not drawn");
            return;
        }
        testkit::keys(main, {"alt+z", "super+z", "ctrl+z", "alt+shift+q", "super+q"});
        settle(main);
        note("Alt, logo-key and Ctrl letters are no guesses",
             !game_.anyDark(game_.grab(), 440, 15, 1040, 115), "a mark in the error row");

        // F10 opens "?" with its first item, "Aide", selected: Enter opens the Help window.
        testkit::keys(main, {"F10"});
        bool opened = testkit::waitFor([&] { return openMenus().size() == 1; }, deadlineMs);
        testkit::xdotool({"key", "Return"});
        const quint32 help = opened ? waitForSmallWindow() : 0;
        note("F10 opens the first menu", help != 0, opened ? "Enter opened no window" : "no menu opened");
        if (help != 0) {
            testkit::requestClose(help);
            waitGone(help);
        }
        testkit::keys(main, {"F10"});
        opened = testkit::waitFor([&] { return openMenus().size() == 1; }, deadlineMs);
        note("F10 opens the first menu", opened, "no menu opened the second time");
        // One Escape closes what F10 opened.
        escapeToTheGame("after F10", {"Escape"}, 1);

        testkit::keys(main, {"alt"});
        settle(main);
        testkit::xdotool({"key", "Down"});
        note("a lone Alt, then Down, opens a menu",
             testkit::waitFor([&] { return openMenus().size() == 1; }, deadlineMs), "no menu opened");
        // As in any menu reached by Alt: Escape steps back to the bar, then out of it.
        escapeToTheGame("after Alt and Down", {"Escape", "Escape"}, 2);
    }

    // `escapes` close the menu and let go of the menu bar; then a letter, which must count.
    void escapeToTheGame(const QString& when, const QStringList& escapes, int wrongLetters) {
        const quint32 main = game_.mainWindow();
        for (const QString& key : escapes) {
            testkit::xdotool({"key", key});
            settle(main);
        }
        const bool closed = testkit::waitFor([&] { return openMenus().isEmpty(); }, deadlineMs);
        testkit::xdotool({"key", wrongLetters == 1 ? "q" : "x"});
        note("Escape gives the keys back to the game", closed && wrongLetterWritten(wrongLetters),
             when + (closed ? ": the next letter did not count" : ": the menu stayed open"));
    }

    void smallWindow(const QString& name, const QStringList& menu, const QStringList& ignoredKeys) {
        if (!openFromMenu(menu)) {
            note(name + " centred", false, "the menu did not open it");
            return;
        }
        quint32 window = waitForSmallWindow();
        if (window == 0) {
            note(name + " centred", false, "it did not come up");
            return;
        }
        checkCentred(name, window);
        checkKeysIgnored(name + " ignores Escape" + (name == "Help" ? "" : " and Enter"), window,
                         ignoredKeys);
        auto open = [&] { return openFromMenu(menu); };
        auto closeBox = [&] { return testkit::requestClose(window); };
        reopen(name, window, closeBox, open, "the close box");
        const QString dragged = dragBy(window, QPoint(90, -60));
        note(name + " moved by the user", dragged.isEmpty(), dragged);
        reopen(name, window, closeBox, open, "the close box after a move");
        if (name == "Help") {
            // "Fermer" has the focus: Enter and Space press it, as they press any focused button.
            for (const QString key : {"Return", "KP_Enter", "space"}) {
                const bool pressed = reopen(
                    name, window, [&] { return testkit::keys(window, {key}); }, open, key + " on \"Fermer\"");
                note("Help: Enter and Space press \"Fermer\"", pressed, key + " left the window open");
            }
        }
        closeBox();
        waitGone(window);
    }

    void checkCredit() {
        // Whole: the text ends before the client area does, with the background showing after it.
        QImage shot;
        int lastInk = -1;
        testkit::waitFor(
            [&] {
                shot = game_.grab();
                lastInk = -1;
                for (int x = creditLeft; x < clientWidth && !shot.isNull(); ++x) {
                    for (int y = game_.menuHeight(); y < game_.menuHeight() + 14; ++y) {
                        if (qGray(shot.pixel(x, y)) < 110) {
                            lastInk = x;
                        }
                    }
                }
                return lastInk > creditLeft;
            },
            deadlineMs);
        note("\"Par Quintrax\" whole", lastInk > creditLeft + 40 && lastInk < clientWidth - 2,
             QString("ink ends at x = %1 of %2").arg(lastInk).arg(clientWidth));
        const double bold =
            strokeWidth(shot, QRect(creditLeft, game_.menuHeight(), clientWidth - creditLeft, 14));
        qInfo("strokes: %.2f px in the bold credit, %.2f px in the regular name field; credit ink ends at x "
              "= %d",
              bold, regularStroke_, lastInk);
        note("bold labels bolder than regular text", regularStroke_ > 0 && bold >= 1.3 * regularStroke_,
             QString("strokes %1 px bold, %2 px regular").arg(bold).arg(regularStroke_));
    }

    double regularStroke_ = 0;

  private slots:
    void initTestCase() {
        QString why;
        QVERIFY2(testkit::startOpenbox(openbox_, deadlineMs, &why), qPrintable(why));
        QVERIFY(game_.start({"CHAT"}));
        runSession();
    }

    void cleanupTestCase() {
        if (game_.mainWindow() != 0) {
            QVERIFY(game_.closeAndWait(deadlineMs));
            QCOMPARE(game_.process().exitCode(), 0);
        }
        openbox_.terminate();
        openbox_.waitForFinished();
    }

    void check_data() {
        QTest::addColumn<QString>("check");
        for (const char* check : {
                 "start dialog centred",
                 "main window centred",
                 "Help centred",
                 "About centred",
                 "Records centred",
                 "no frame above or left of the desktop",
                 "start dialog caption empty",
                 "start dialog reopens where it stood",
                 "start dialog moved by the user",
                 "Help reopens where it stood",
                 "Help moved by the user",
                 "About reopens where it stood",
                 "About moved by the user",
                 "Records reopens where it stood",
                 "Records moved by the user",
                 "start dialog ignores Escape and Enter",
                 "Help ignores Escape",
                 "Help: Enter and Space press \"Fermer\"",
                 "About ignores Escape and Enter",
                 "Records ignores Escape and Enter",
                 "start dialog keeps its native window",
                 "Help keeps its native window",
                 "About keeps its native window",
                 "Records keeps its native window",
                 "\"Par Quintrax\" whole",
                 "Alt, logo-key and Ctrl letters are no guesses",
                 "F10 opens the first menu",
                 "a lone Alt, then Down, opens a menu",
                 "Escape gives the keys back to the game",
                 "bold labels bolder than regular text",
             }) {
            QTest::newRow(check) << QString(check);
        }
    }
    void check() {
        QFETCH(QString, check);
        QVERIFY2(seen_.contains(check), "the session never got this far");
        QVERIFY2(seen_.value(check).isEmpty(), qPrintable(seen_.value(check).join("; ")));
    }
};

QTEST_MAIN(OpenboxSessionTest)
#include "tst_openbox_session.moc"
