// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One whole game as a player starts it in GNOME's Wayland session: a headless GNOME Shell of the test's
// own (support/gnome_shell), the game started with the session's environment and no platform named,
// real keys through mutter's remote desktop, and the windows read back from the Shell (its window list
// and screenshots) and from its Xwayland.

#include "support/gnome_shell/gnome_shell.h"
#include "support/notebook_shot/notebook_shot.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

using namespace gorlo::testkit::notebook_shot;
using gorlo::testkit::GnomeShell;
using gorlo::testkit::ShellWindows;

namespace {

// This is an upper limit for one wait, not a delay: waitFor returns as soon as its condition
// holds, so the full minute is spent only on a failure.
constexpr int deadlineMs = 60000;
// These sizes leave out the menu bar, which the X client area includes. The notebook therefore
// starts at the menu's height plus notebookTop below the client's top.
constexpr int clientWidth = 1094, clientHeight = 560, notebookTop = 56;
// Linux input codes, as mutter's remote desktop takes them.
constexpr quint32 keyEscape = 1, keyTab = 15, keySpace = 57, keyF10 = 68;
constexpr quint32 keyC = 46, keyH = 35, keyA = 30, keyZ = 44;

// The condition is tried before the deadline is looked at, so it runs at least once. Callers also
// use it to store what they last saw, which the failure messages then print. Between tries qWait
// keeps the event loop running for 50 ms.
bool waitFor(const std::function<bool()>& condition, int deadline = deadlineMs) {
    QDeadlineTimer timer(deadline);
    while (!condition()) {
        if (timer.hasExpired()) {
            return false;
        }
        QTest::qWait(50);
    }
    return true;
}

// An X11 window as the Shell's Xwayland tells it.
struct XWindow {
    QString id;
    QString name;
    QRect client;
    // What the window manager adds around the client. It stays null until the frame extents can be
    // read, which the test uses to tell that the window has been framed.
    QMargins frame;
    QStringList allowedActions;
    QRect outer() const { return client.marginsAdded(frame); }
};

} // namespace

// One Shell and one game process serve the whole run: initTestCase starts the Shell, the test
// plays the game in it, and cleanupTestCase ends the game before the Shell it is shown on. The
// windows are observed in two ways. The Shell's list gives focus, client type and application id,
// while the X tools give position, frame and allowed actions. Because the two are not updated
// together, the checks poll until the state they need has arrived.
class GnomeSessionTest : public QObject {
    Q_OBJECT

    QTemporaryDir gameRuntime_;
    // Members are destroyed in reverse order: the game's process goes first, then the Shell, and
    // last the runtime folder handed to the game.
    GnomeShell shell_;
    QProcess game_;

    // The game's windows shown on the X server.
    QList<XWindow> gameXWindows() {
        // The list is a snapshot rebuilt from the tools' text on each call, so polling it sees
        // changes. It needs game_ to be running, since the windows are searched by its process id,
        // and it is empty when none is visible.
        QList<XWindow> windows;
        const QStringList ids =
            shell_.x("xdotool", {"search", "--onlyvisible", "--pid", QString::number(game_.processId())})
                .split('\n', Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            XWindow window;
            window.id = id;
            const QString geometry = shell_.x("xwininfo", {"-id", id});
            // The pattern must match a whole line, such as "Width: 1094", and the sign allows
            // positions left of or above the screen. A name that is not found gives an empty
            // capture and so 0.
            auto value = [&](const QString& name) {
                return QRegularExpression("^ *" + name + ": *(-?[0-9]+)$",
                                          QRegularExpression::MultilineOption)
                    .match(geometry)
                    .captured(1)
                    .toInt();
            };
            window.client = QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"),
                                  value("Width"), value("Height"));
            const QString properties = shell_.x(
                "xprop", {"-id", id, "_NET_WM_NAME", "_NET_FRAME_EXTENTS", "_NET_WM_ALLOWED_ACTIONS"});
            // The quotes stay outside the capture, so "GORLO" gives GORLO. A window with an empty
            // title and one without the property both end up with an empty name.
            window.name = QRegularExpression(R"re(^_NET_WM_NAME\(UTF8_STRING\) = "?(.*?)"?$)re",
                                             QRegularExpression::MultilineOption)
                              .match(properties)
                              .captured(1);
            const QList<int> frame = gorlo::testkit::xpropCardinals(properties, "_NET_FRAME_EXTENTS");
            // The property lists left, right, top, bottom, whereas QMargins takes left, top,
            // right, bottom, hence the order 0, 2, 1, 3. Extents of 1, 1, 37, 2 become a top
            // margin of 37 and a bottom margin of 2.
            if (frame.size() == 4) {
                window.frame = QMargins(frame[0], frame[2], frame[1], frame[3]);
            }
            const QString actions = QRegularExpression(R"(^_NET_WM_ALLOWED_ACTIONS\(ATOM\) = (.*)$)",
                                                       QRegularExpression::MultilineOption)
                                        .match(properties)
                                        .captured(1);
            // "_NET_WM_ACTION_MOVE, _NET_WM_ACTION_CLOSE" becomes MOVE and CLOSE, the short names
            // the checks look for.
            for (const QString& action : actions.split(',', Qt::SkipEmptyParts)) {
                window.allowedActions << action.trimmed().remove("_NET_WM_ACTION_");
            }
            windows << window;
        }
        return windows;
    }

    std::optional<XWindow> gameXWindow(const std::function<bool(const XWindow&)>& which) {
        for (const XWindow& window : gameXWindows()) {
            if (which(window)) {
                return window;
            }
        }
        return std::nullopt;
    }

    // The window's whole frame is centred on the work area, to the pixel the division leaves.
    static bool centred(const QRect& outer, const QRect& area) {
        // For an area at 0,32 of 1920x1048 and a frame of 1096x620, the expected corner is (1920 -
        // 1096) / 2 = 412 across and 32 + (1048 - 620) / 2 = 246 down.
        const QPoint expected(area.left() + (area.width() - outer.width()) / 2,
                              area.top() + (area.height() - outer.height()) / 2);
        // The tolerance is the sum of both axes: one pixel off in each direction passes, as does
        // two pixels in one.
        return (outer.topLeft() - expected).manhattanLength() <= 2;
    }

    static QString describe(const XWindow& window) {
        return QString("window \"%1\": client %2,%3 %4x%5, frame %6 %7 %8 %9, actions %10")
            .arg(window.name)
            .arg(window.client.x())
            .arg(window.client.y())
            .arg(window.client.width())
            .arg(window.client.height())
            .arg(window.frame.left())
            .arg(window.frame.top())
            .arg(window.frame.right())
            .arg(window.frame.bottom())
            .arg(window.allowedActions.join(' '));
    }

  private slots:
    // The desktop entry is installed before the Shell starts; the application id checked later in
    // the test comes from it.
    void initTestCase() {
        for (const char* program : {"xdotool", "xwininfo"}) {
            QVERIFY2(!QStandardPaths::findExecutable(program).isEmpty(),
                     qPrintable(QString("%1 is not installed").arg(program)));
        }
        QVERIFY(gameRuntime_.isValid());
        // The game's desktop entry, as installed, and its program where the entry's Exec finds it.
        QVERIFY(shell_.installApplication(GORLO_DESKTOP_ENTRY, GORLO_UNDER_TEST, "gorlo"));
        QString problem;
        const GnomeShell::Start started = shell_.start(&problem);
        // A machine that cannot run the Shell skips the test, while any other result than a
        // running Shell is a failure.
        if (started == GnomeShell::Start::cannotRun) {
            QSKIP(qPrintable(problem));
        }
        QVERIFY2(started == GnomeShell::Start::up, qPrintable(problem));
    }

    void cleanupTestCase() {
        // The game is still running here only if a check failed part-way. It gets five seconds to
        // end by itself before it is killed.
        if (game_.state() != QProcess::NotRunning) {
            game_.terminate();
            if (!game_.waitForFinished(5000)) {
                game_.kill();
                game_.waitForFinished();
            }
        }
        shell_.stop();
    }

    void wholeGameAsThePlayerStartsIt() {
        const QRect area = shell_.workArea();
        QProcessEnvironment environment = shell_.sessionEnvironment(gameRuntime_.path());
        // No sound server listens at this path, so the game runs without sound whatever the
        // machine offers.
        environment.insert("PULSE_SERVER", "unix:/nonexistent/gorlo-no-sound");
        game_.setProcessEnvironment(environment);
        game_.setProcessChannelMode(QProcess::ForwardedChannels);
        // The checks below count on CHAT: C, H and A fill the first three dashes, and T is never
        // typed, so the word is still incomplete when Z is tried.
        game_.start(GORLO_UNDER_TEST, {"--word", "CHAT"});
        QVERIFY(game_.waitForStarted());

        // The start dialog: on the X server, where mutter frames it with a close box only and keeps the
        // place the game gives it. A native Wayland window there gets neither.
        std::optional<QVariantMap> shown;
        // The lambda keeps the first window listed as well as testing for it; the session is the
        // test's own, so that window is taken for the start dialog.
        QVERIFY2(waitFor([&] {
                     const ShellWindows windows = shell_.windows();
                     if (!windows.isEmpty()) {
                         shown = windows.first();
                     }
                     return shown.has_value();
                 }),
                 "the start dialog did not come up");
        QVERIFY2(shown->value("client-type").toUInt() == 1,
                 "the start dialog is a native Wayland window: GNOME draws no frame around it (Qt's own has "
                 "minimise and maximise boxes) and places it where it likes");
        // The Shell lists an X11 window once mutter takes it in, a moment before the X server shows it.
        std::optional<XWindow> dialog;
        // The result is not used here, because the next check looks at dialog itself, which holds
        // what the last poll found.
        waitFor([&] {
            dialog = gameXWindow([](const XWindow& w) { return w.name != "GORLO"; });
            return dialog.has_value();
        });
        QVERIFY2(dialog, "the Shell lists the start dialog, but the X server never shows it");
        // Frame and position can settle after the window appears, so it is read again on each try.
        // Requiring a frame first matters: without one, outer() is the bare client and the
        // centring would be judged on the wrong rectangle.
        QVERIFY2(waitFor([&] {
                     dialog = gameXWindow([](const XWindow& w) { return w.name != "GORLO"; });
                     return dialog && !dialog->frame.isNull() && centred(dialog->outer(), area);
                 }),
                 qPrintable("the start dialog is not centred on the work area: " +
                            (dialog ? describe(*dialog) : QString("not on the X server"))));
        QVERIFY2(dialog->name.isEmpty(), qPrintable(describe(*dialog)));
        QVERIFY2(dialog->allowedActions.contains("CLOSE") && !dialog->allowedActions.contains("MINIMIZE") &&
                     !dialog->allowedActions.contains("MAXIMIZE_HORZ") &&
                     !dialog->allowedActions.contains("RESIZE"),
                 qPrintable("the start dialog offers more than a close box: " + describe(*dialog)));
        // The dialog has no title, so the empty string finds it in the Shell's list. Focus must be
        // there before the taps below, which go to whichever window has it.
        QVERIFY2(waitFor([&] {
                     const std::optional<QVariantMap> shown = shell_.window("");
                     return shown && shown->value("has-focus").toBool();
                 }),
                 "the start dialog does not have the focus");

        // Tab to the level buttons, Tab to "Jouer", Space presses it.
        for (const quint32 code : {keyTab, keyTab, keySpace}) {
            QVERIFY(shell_.tap(code));
        }
        std::optional<XWindow> main;
        // The frame comes from the X server and the focus from the Shell, and both must be there
        // before the game is typed into. Centring is waited for separately, so a failure tells
        // which of the two went wrong.
        QVERIFY2(waitFor([&] {
                     main = gameXWindow([](const XWindow& w) { return w.name == "GORLO"; });
                     const std::optional<QVariantMap> shown = shell_.window("GORLO");
                     return main && !main->frame.isNull() && shown && shown->value("has-focus").toBool();
                 }),
                 "\"Jouer\" did not bring up the main window with the keyboard");
        QVERIFY2(waitFor([&] {
                     main = gameXWindow([](const XWindow& w) { return w.name == "GORLO"; });
                     return main && centred(main->outer(), area);
                 }),
                 qPrintable("the main window is not centred on the work area: " +
                            (main ? describe(*main) : QString("not on the X server"))));
        // The Shell names the window's application from the installed desktop entry: its name and icon
        // in the top bar and the overview.
        QCOMPARE(shell_.window("GORLO")->value("app-id").toString(), QString("fr.quintrax.Gorlo.desktop"));
        QVERIFY2(!main->allowedActions.contains("MAXIMIZE_HORZ") &&
                     !main->allowedActions.contains("MAXIMIZE_VERT") &&
                     !main->allowedActions.contains("RESIZE") && main->allowedActions.contains("CLOSE"),
                 qPrintable("the main window can be maximised or resized: " + describe(*main)));
        QCOMPARE(main->client.width(), clientWidth);
        // The menu bar's height is not fixed, so it is taken from what the client has beyond the
        // 560 pixels below it. A client 584 high has a menu of 24, and the notebook then starts 24
        // + 56 = 80 pixels below the client's top.
        const int menuHeight = main->client.height() - clientHeight;
        QVERIFY2(menuHeight > 10 && menuHeight < 60, qPrintable(QString::number(menuHeight)));
        const QPoint notebook = main->client.topLeft() + QPoint(0, menuHeight + notebookTop);

        // The waits below all write to this one image. It therefore holds the last screen looked
        // at, both for the failure messages and for counting the ink before the wrong letter.
        QImage shot;
        // The small strip is given in the notebook's own coordinates; ink in it shows that the
        // opening drawing has got that far.
        QVERIFY2(waitFor([&] {
                     shot = shell_.screen();
                     return inkIn(shot, notebook, QRect(540, 482, 60, 14)) > 0;
                 }),
                 qPrintable("the gallows and the dashes were not drawn (screen kept in " +
                            keepShot(shot, "gorlo-gnome-session") + ")"));
        // Taps the key up to ten times and looks for its effect for three seconds after each, so
        // one letter can take about 30 seconds before it fails. A tap that cannot be sent ends the
        // attempts at once. On success the screen that showed the letter is left in shot.
        auto typeUntil = [&](quint32 code, const std::function<bool(const QImage&)>& shows) {
            for (int attempt = 0; attempt < 10; ++attempt) {
                if (!shell_.tap(code)) {
                    return false;
                }
                if (waitFor([&] { return shows(shot = shell_.screen()); }, 3000)) {
                    return true;
                }
            }
            return false;
        };
        int letter = 0;
        for (const quint32 code : {keyC, keyH, keyA}) {
            // Counted up before use, so that C is looked for in letterCell(1), H in 2 and A in 3.
            // More than 20 inked pixels are asked for, so a few stray ones do not pass for a
            // letter.
            ++letter;
            QVERIFY2(
                typeUntil(code, [&](const QImage& s) { return inkIn(s, notebook, letterCell(letter)) > 20; }),
                qPrintable(QString("letter %1 of CHAT was not written on its dash (screen kept in %2)")
                               .arg(letter)
                               .arg(keepShot(shot, "gorlo-gnome-session"))));
        }
        const QRect errorRow(250, 20, 840, 90);
        // Counted on the screen that showed the A, before Z is tapped. The row must gain more than
        // 20 pixels over this, so ink already there cannot pass for the new letter.
        const int before = inkIn(shot, notebook, errorRow);
        QVERIFY2(typeUntil(keyZ, [&](const QImage& s) { return inkIn(s, notebook, errorRow) > before + 20; }),
                 "the wrong letter Z was not written in the error row");

        // F10 opens the first menu over the notebook's top-left corner; Escape closes it again.
        const QRect underMenuBar(main->client.left() + 4, main->client.top() + menuHeight + 4, 80, 40);
        // The reference has to be copied before F10. Both waits compare it pixel for pixel: any
        // difference means the menu is open, and only an exact match means it has closed again.
        const QImage closedMenu = shell_.screen().copy(underMenuBar);
        QVERIFY(shell_.tap(keyF10));
        QVERIFY2(waitFor([&] { return shell_.screen().copy(underMenuBar) != closedMenu; }, 10000),
                 qPrintable("F10 opened no menu (screen kept in " +
                            keepShot(shell_.screen(), "gorlo-gnome-session") + ")"));
        QVERIFY(shell_.tap(keyEscape));
        QVERIFY2(waitFor([&] { return shell_.screen().copy(underMenuBar) == closedMenu; }, 10000),
                 qPrintable("Escape did not close the menu (screen kept in " +
                            keepShot(shell_.screen(), "gorlo-gnome-session") + ")"));

        // Alt+F4, GNOME's own key for the focused window's close box, ends the game.
        QVERIFY(shell_.closeFocusedWindow());
        // The exit status is checked before the code, because the code means something only after
        // a normal exit.
        QVERIFY2(game_.waitForFinished(deadlineMs), "the game did not end");
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
    }
};

// The test opens no window of its own and handles screenshots as plain QImage data, so it needs no
// GUI application object.
QTEST_GUILESS_MAIN(GnomeSessionTest)
#include "tst_gnome_session.moc"
