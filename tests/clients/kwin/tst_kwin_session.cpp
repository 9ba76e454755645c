// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One whole game as a player starts it in KDE Plasma's Wayland session, under each of KWin's placement
// policies: a headless KWin of the test's own (private runtime folder, private session bus, its own
// Xwayland), the game started with the session's environment and no platform named, real keys on
// KWin's Xwayland, and the windows as KWin itself tells them through its scripting.
// Debian's kwin_wayland carries a file capability that a container may refuse to grant; the test runs
// a plain copy of it.

#include "support/gnome_shell/private_bus.h"
#include "support/notebook_shot/notebook_shot.h"
#include "support/x_window/x_window_driver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

using namespace gorlo::testkit;

using namespace gorlo::testkit::notebook_shot;

namespace {

// The default for waitUntil, and how long the game gets to end after its window is closed.
// Scripts, menus and single keys have shorter limits of their own.
constexpr int deadlineMs = 60000;
// clientWidth picks out the main window among the game's X windows, and clientHeight taken from
// the height of its picture leaves the menu bar. notebookTop is how far the notebook's origin lies
// below that bar.
constexpr int clientWidth = 1094, clientHeight = 560, notebookTop = 56;

// Tests the condition before looking at the timer, so it is tried at least once and a late success
// still counts. A condition that blocks, such as one that runs a KWin script, can overrun the
// deadline by one full evaluation. qWait keeps the event loop turning between tries.
bool waitUntil(const std::function<bool()>& condition, int deadline = deadlineMs) {
    QDeadlineTimer timer(deadline);
    while (!condition()) {
        if (timer.hasExpired()) {
            return false;
        }
        QTest::qWait(50);
    }
    return true;
}

// Reads the whole file afresh on each call, which lets a caller poll a log that is still growing.
// A file that cannot be opened gives an empty string.
QString contents(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromLocal8Bit(file.readAll());
}

// A window as KWin tells it: its caption, its frame, what it allows, its state.
struct KWinWindow {
    // The object that the script in gameWindows() prints. The accessors look keys up by the names
    // used there, and a missing key reads as 0, false or an empty string, so the two must change
    // together.
    QJsonObject properties;
    QString caption() const { return properties.value("caption").toString(); }
    QRect frame() const {
        return QRect(properties.value("x").toInt(), properties.value("y").toInt(),
                     properties.value("width").toInt(), properties.value("height").toInt());
    }
    QRect area() const {
        const QJsonObject area = properties.value("area").toObject();
        return QRect(area.value("x").toInt(), area.value("y").toInt(), area.value("width").toInt(),
                     area.value("height").toInt());
    }
    // The property must be one of the boolean keys the script prints. A misspelt one reads as
    // false and would let a check of the form !is(...) pass.
    bool is(const char* property) const { return properties.value(property).toBool(); }
    QString describe() const {
        return QString::fromUtf8(QJsonDocument(properties).toJson(QJsonDocument::Compact));
    }
    // The whole frame centred on the area KWin places windows in, to the pixel the division leaves.
    bool centred() const {
        // With an area of 1600 by 1000 at (0, 0), a frame of 400 by 300 is expected at (600, 350),
        // and one 401 wide at x 599. The tolerance is the sum of both offsets, so a pixel on each
        // axis still passes.
        const QPoint expected(area().left() + (area().width() - frame().width()) / 2,
                              area().top() + (area().height() - frame().height()) / 2);
        return (frame().topLeft() - expected).manhattanLength() <= 2;
    }
};

} // namespace

// Each row builds a session from nothing with startKWin(), starts the game in it, and is torn down
// by cleanup(). The game is watched from two sides: KWin's scripting, driven over the private bus
// and answering through KWin's log, tells focus, placement and state, while the X side finds
// windows by process and grabs their pixels.
class KWinSessionTest : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> root_;
    PrivateBus bus_;
    QProcess kwin_;
    QProcess game_;
    std::optional<QDBusConnection> dbus_;
    // Numbers the scripts and is not reset between rows. The whole log is searched for each
    // script's output, so a reused number would bring back an earlier script's lines.
    int scripts_ = 0;

    // Lies in the row's temporary folder, so root_ must be filled first.
    QString kwinLog() const { return root_->filePath("kwin.log"); }

    // Runs a KWin script; what it prints, line by line, with the script's own mark taken off.
    QStringList runScript(const QString& body) {
        // The first script is "gorlo1" and its mark "GORLO-gorlo1 ". The trailing space keeps that
        // mark from matching the lines of "gorlo10".
        const QString name = QString("gorlo%1").arg(++scripts_);
        const QString mark = "GORLO-" + name + " ";
        QFile file(root_->filePath(name + ".js"));
        file.open(QIODevice::WriteOnly);
        // A plain text replacement: OUT(x) becomes print("GORLO-gorlo1 " + x), with the closing
        // bracket of OUT closing print. A body must not hold the text "OUT(" for anything else.
        file.write(QString(body).replace("OUT(", "print(\"" + mark + "\" + ").toUtf8());
        // Printed last, so its arrival in the log means that everything the body printed is there
        // too. A body that throws never gets this far, and the wait below runs out.
        file.write(QString("print(\"%1end\");\n").arg(mark).toUtf8());
        file.close();
        QDBusMessage load = QDBusMessage::createMethodCall("org.kde.KWin", "/Scripting",
                                                           "org.kde.kwin.Scripting", "loadScript");
        load.setArguments({file.fileName(), name});
        const QDBusMessage loaded = dbus_->call(load, QDBus::Block, 10000);
        if (loaded.type() != QDBusMessage::ReplyMessage) {
            qWarning() << "loadScript:" << loaded.errorMessage();
            return {};
        }
        // KWin answers with a number that is also the script's object path: 3 gives "/3".
        const int id = loaded.arguments().front().toInt();
        dbus_->call(QDBusMessage::createMethodCall("org.kde.KWin", QString("/%1").arg(id),
                                                   "org.kde.kwin.Script", "run"),
                    QDBus::Block, 10000);
        QStringList lines;
        // Whether the script ran is judged by its end line, not by the reply to "run". The list is
        // cleared on each try because the log is read again from its start, and the text before
        // the mark is dropped with it, whatever the logging puts there.
        const bool ended = waitUntil(
            [&] {
                lines.clear();
                for (QString line : contents(kwinLog()).split('\n')) {
                    if (const qsizetype at = line.indexOf(mark); at >= 0) {
                        lines << line.mid(at + mark.size());
                    }
                }
                return lines.contains("end");
            },
            10000);
        QDBusMessage unload = QDBusMessage::createMethodCall("org.kde.KWin", "/Scripting",
                                                             "org.kde.kwin.Scripting", "unloadScript");
        unload.setArguments({name});
        dbus_->call(unload, QDBus::Block, 10000);
        lines.removeAll("end");
        // A script that did not finish gives nothing rather than part of its output. Callers see
        // the same empty list as when there is nothing to report, and those that poll simply ask
        // again.
        return ended ? lines : QStringList();
    }

    // The game's windows that KWin manages.
    QList<KWinWindow> gameWindows() {
        // KWin lists every client, so the script keeps those with the game's process id.
        // JSON.stringify escapes line breaks, which keeps each window on one log line, as
        // runScript needs.
        const QStringList lines = runScript(QString(R"(
var windows = workspace.clientList();
for (var i = 0; i < windows.length; i++) {
    var w = windows[i];
    if (w.pid != %1) continue;
    var area = workspace.clientArea(KWin.PlacementArea, w);
    OUT(JSON.stringify({caption: w.caption, x: w.frameGeometry.x, y: w.frameGeometry.y,
        width: w.frameGeometry.width, height: w.frameGeometry.height,
        area: {x: area.x, y: area.y, width: area.width, height: area.height},
        minimizable: w.minimizable, maximizable: w.maximizable, resizeable: w.resizeable,
        closeable: w.closeable, minimized: w.minimized, active: w.active}));
}
)")
                                                .arg(game_.processId()));
        QList<KWinWindow> windows;
        for (const QString& line : lines) {
            windows << KWinWindow{QJsonDocument::fromJson(line.toUtf8()).object()};
        }
        return windows;
    }

    // Each call runs a new script, so the answer is a snapshot of that moment and goes stale at
    // once. With several matches, the first in KWin's own order wins.
    std::optional<KWinWindow> gameWindow(const std::function<bool(const KWinWindow&)>& which) {
        for (const KWinWindow& window : gameWindows()) {
            if (which(window)) {
                return window;
            }
        }
        return std::nullopt;
    }

    // Does to the game's windows with this caption what a script line does to `w`.
    void actOn(const QString& caption, const QString& action) {
        // The caption and the action go into the script as they stand, so a caption with a quote
        // or a backslash would break it. They are filled in by one two-argument arg() call, which
        // leaves a percent sign inside the caption alone. No result comes back: callers poll for
        // the effect.
        runScript(QString(R"(
var windows = workspace.clientList();
for (var i = 0; i < windows.length; i++) {
    var w = windows[i];
    if (w.pid == %1 && w.caption == "%2") { %3; }
}
)")
                      .arg(game_.processId())
                      .arg(caption, action));
    }

    // The game's X window with this size of client area.
    std::optional<quint32> xWindow(int width) {
        // The width must match exactly. Nothing is returned while no such window is visible yet,
        // so callers poll.
        for (const quint32 window : visibleWindows(game_.processId())) {
            if (geometry(window).width() == width) {
                return window;
            }
        }
        return std::nullopt;
    }

    // KWin with this placement policy, up with its Xwayland; an empty string, or why it is not.
    QString startKWin(const QString& placement) {
        // Replacing the folder deletes the previous row's one, whose processes stopAll() has ended
        // by then.
        root_.emplace();
        const QDir root(root_->path());
        QDir().mkdir(root.filePath("runtime"));
        QDir().mkdir(root.filePath("config"));
        // A runtime folder is expected to be open to its owner alone.
        QFile::setPermissions(root.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile config(root.filePath("config/kwinrc"));
        config.open(QIODevice::WriteOnly);
        // Written before KWin starts, since this is where it finds the policy. The row "Smart"
        // gives "Placement=Smart".
        config.write(QString("[Windows]\nPlacement=%1\n").arg(placement).toUtf8());
        config.close();
        // The bus comes first because its address goes both to KWin and to the game.
        if (!bus_.start(root.path(), "bus", root.filePath("bus.log"))) {
            return "the private session bus did not start";
        }
        const QString address = bus_.address();
        // Qt keeps connections by name and would hand back an existing one, so each policy has a
        // name of its own and stopAll() disconnects it.
        dbus_ = QDBusConnection::connectToBus(address, "gorlo-kwin-" + placement);
        // A plain copy of the binary, without the file capability.
        const QString binary = root.filePath("kwin_wayland");
        // QFile::copy takes over the contents and the permission bits but not the extended
        // attributes, where Linux keeps file capabilities.
        QFile::copy(QStandardPaths::findExecutable("kwin_wayland"), binary);

        // Starts empty instead of from the test's own environment, so no DISPLAY or
        // WAYLAND_DISPLAY of a surrounding desktop reaches KWin.
        QProcessEnvironment environment;
        environment.insert("PATH", "/usr/bin:/bin");
        environment.insert("HOME", root.path());
        environment.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
        environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
        // Asks for KWin's QPainter compositing, which needs no OpenGL.
        environment.insert("KWIN_COMPOSE", "Q");
        kwin_.setProcessEnvironment(environment);
        // Both output streams go to the one log, where runScript() looks for what scripts print.
        kwin_.setProcessChannelMode(QProcess::MergedChannels);
        kwin_.setStandardOutputFile(kwinLog());
        // The session's one program tells the session's environment, then waits for the test's end.
        const QString session = root.filePath("session.env");
        // The variables are written under another name and then renamed, so once the file exists
        // it is complete.
        kwin_.start(binary,
                    {"--virtual", "--width", "1600", "--height", "1000", "--xwayland", "--exit-with-session",
                     QString("sh -c 'env > %1.part && mv %1.part %1 && exec cat'").arg(session)});
        if (!kwin_.waitForStarted()) {
            return "KWin did not start";
        }
        // Also stops when KWin has died, instead of waiting out the full minute. Both other signs
        // are needed: the file carries the display names, and the bus name must be there before a
        // script can be loaded.
        const bool up = waitUntil([&] {
            return kwin_.state() != QProcess::Running ||
                   (QFile::exists(session) && dbus_->interface()->isServiceRegistered("org.kde.KWin"));
        });
        // The wait also succeeds when KWin has exited, hence the second look at its state.
        if (kwin_.state() != QProcess::Running || !up) {
            return "KWin did not come up: " + contents(kwinLog()).right(2000);
        }
        const QString variables = contents(session);
        // The name is anchored to the start of a line, so asking for DISPLAY does not find
        // WAYLAND_DISPLAY. A variable that is absent gives an empty string.
        auto variable = [&](const QString& name) {
            return QRegularExpression("^" + name + "=(.*)$", QRegularExpression::MultilineOption)
                .match(variables)
                .captured(1);
        };
        // Set in the test's own process too, so that the X tools it uses reach KWin's Xwayland.
        // This must come before the first of them is used.
        qputenv("DISPLAY", variable("DISPLAY").toUtf8());
        qputenv("XAUTHORITY", variable("XAUTHORITY").toUtf8());
        QProcessEnvironment gameEnvironment = QProcessEnvironment::systemEnvironment();
        // A platform forced on the test would otherwise be inherited, and the game would not
        // choose its own.
        gameEnvironment.remove("QT_QPA_PLATFORM");
        gameEnvironment.insert("XDG_SESSION_TYPE", "wayland");
        gameEnvironment.insert("XDG_CURRENT_DESKTOP", "KDE");
        // A full path, because the game's XDG_RUNTIME_DIR is not the folder holding KWin's socket
        // and a bare name would be looked up there. "wayland-0" becomes the path of
        // runtime/wayland-0 under the row's folder.
        gameEnvironment.insert("WAYLAND_DISPLAY", root.filePath("runtime/" + variable("WAYLAND_DISPLAY")));
        gameEnvironment.insert("DISPLAY", variable("DISPLAY"));
        gameEnvironment.insert("XAUTHORITY", variable("XAUTHORITY"));
        gameEnvironment.insert("DBUS_SESSION_BUS_ADDRESS", address);
        gameEnvironment.insert("XDG_RUNTIME_DIR", root.filePath("game-runtime"));
        // No server listens at this path, so the game finds no PulseAudio server through it.
        gameEnvironment.insert("PULSE_SERVER", "unix:/nonexistent/gorlo-no-sound");
        QDir().mkdir(root.filePath("game-runtime"));
        QFile::setPermissions(root.filePath("game-runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        game_.setProcessEnvironment(gameEnvironment);
        return {};
    }

    // Ends the game before the KWin it is shown on, and the bus last. Each process gets 5 seconds
    // to end by itself before it is killed. It also works after a start that failed half way:
    // processes that are not running are passed over and dbus_ may be empty.
    void stopAll() {
        for (QProcess* process : {&game_, &kwin_}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished();
                }
            }
        }
        bus_.stop();
        if (dbus_) {
            QDBusConnection::disconnectFromBus(dbus_->name());
            dbus_.reset();
        }
    }

  private slots:
    // A failure here keeps every row from running.
    void initTestCase() {
        for (const char* program : {"kwin_wayland", "Xwayland", "dbus-daemon", "xdotool"}) {
            QVERIFY2(!QStandardPaths::findExecutable(program).isEmpty(),
                     qPrintable(QString("%1 is not installed").arg(program)));
        }
        // Without its Breeze decoration (kwin-style-breeze) KWin frames nothing.
        bool breeze = false;
        // The plugin sits below a folder named after the machine's architecture, so each folder in
        // /usr/lib is tried.
        for (const QString& libraries : QDir("/usr/lib").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            breeze = breeze || QFile::exists("/usr/lib/" + libraries +
                                             "/qt5/plugins/org.kde.kdecoration2/breezedecoration.so");
        }
        QVERIFY2(breeze, "kwin-style-breeze is not installed");
    }

    // Qt Test calls this after each row, failed and skipped ones included, so the next row can use
    // the same process objects again.
    void cleanup() { stopAll(); }

    // The text is written into kwinrc as it stands. Both rows make the same checks, so the windows
    // must be centred under a policy that centres and under one that looks for free space.
    void wholeGame_data() {
        QTest::addColumn<QString>("placement");
        QTest::newRow("Centered") << "Centered";
        QTest::newRow("Smart") << "Smart";
    }

    void wholeGame() {
        QFETCH(QString, placement);
        const QString problem = startKWin(placement);
        // The wording of startKWin()'s messages decides here: those beginning "KWin did not" skip
        // the row, while any other, such as the one about the bus, fails it. Keep the two in step.
        if (problem.startsWith("KWin did not")) {
            QSKIP(qPrintable("KWin cannot run on this machine: " + problem));
        }
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        game_.setProcessChannelMode(QProcess::ForwardedChannels);
        // A known word tells the test which letters are right. C, H and A leave the T open, so the
        // word is still unfinished when the wrong Z is typed.
        game_.start(GORLO_UNDER_TEST, {"--word", "CHAT"});
        QVERIFY(game_.waitForStarted());

        // The start dialog: untitled, centred, with the keyboard, and no box but the close box that
        // the window can honour.
        std::optional<KWinWindow> dialog;
        // The empty caption is what tells the dialog from the main window. Focus and centring are
        // awaited one after the other so that each has its own failure message.
        QVERIFY2(waitUntil([&] {
                     dialog = gameWindow([](const KWinWindow& w) { return w.caption().isEmpty(); });
                     return dialog && dialog->is("active");
                 }),
                 "the start dialog did not come up with the keyboard");
        QVERIFY2(waitUntil([&] {
                     dialog = gameWindow([](const KWinWindow& w) { return w.caption().isEmpty(); });
                     return dialog && dialog->centred();
                 }),
                 qPrintable("the start dialog is not centred: " + (dialog ? dialog->describe() : QString())));
        QVERIFY2(dialog->is("closeable") && !dialog->is("maximizable") && !dialog->is("resizeable"),
                 qPrintable(dialog->describe()));
        // KWin offers its minimise box on every framed window, whatever the window asks: minimised, the
        // dialog comes straight back, and the player is never left without a window.
        actOn("", "w.minimized = true");
        QVERIFY2(waitUntil([&] {
                     dialog = gameWindow([](const KWinWindow& w) { return w.caption().isEmpty(); });
                     return dialog && !dialog->is("minimized") && dialog->is("active");
                 }),
                 qPrintable("minimised, the start dialog stayed away: " +
                            (dialog ? dialog->describe() : QString())));

        // Tab to the level buttons, Tab to "Jouer", Space presses it: the keys go where KWin's focus is.
        QVERIFY(xdotool({"key", "--delay", "50", "Tab", "Tab", "space"}));
        std::optional<KWinWindow> main;
        QVERIFY2(waitUntil([&] {
                     main = gameWindow([](const KWinWindow& w) { return w.caption() == "GORLO"; });
                     return main && main->is("active") && main->centred();
                 }),
                 qPrintable("\"Jouer\" did not bring up the main window, centred, with the keyboard: " +
                            (main ? main->describe() : QString())));
        QVERIFY2(!main->is("maximizable") && !main->is("resizeable") && main->is("closeable"),
                 qPrintable(main->describe()));

        std::optional<quint32> window;
        // From here on the window is also needed by its X id, for grabbing its picture.
        QVERIFY2(waitUntil([&] { return (window = xWindow(clientWidth)).has_value(); }),
                 "the main window is not on KWin's Xwayland");
        QImage shot = grab(*window);
        // What is left above the client area is the menu bar. A picture 585 high gives 25, which
        // passes; an empty one gives -560 and fails.
        const int menuHeight = shot.height() - clientHeight;
        QVERIFY2(menuHeight > 10 && menuHeight < 60, qPrintable(QString::number(menuHeight)));
        // The origin for all the notebook areas below, in the picture's own coordinates. A menu
        // bar of 25 puts it at y 81.
        const QPoint notebook(0, menuHeight + notebookTop);
        // Letters are typed only once the first drawing is on the notebook, which shows that the
        // game is under way.
        QVERIFY2(waitUntil([&] {
                     shot = grab(*window);
                     return inkIn(shot, notebook, QRect(540, 482, 60, 14)) > 0;
                 }),
                 qPrintable("the gallows and the dashes were not drawn (kept in " +
                            keepShot(shot, "gorlo-kwin-session") + ")"));
        // Sends the key again only when the picture has not changed as wanted within 2 seconds, up
        // to ten times, so one lost key does not fail the test. It gives up at once if xdotool
        // fails. The latest picture stays in shot for the checks that follow.
        auto typeUntil = [&](const QString& key, const std::function<bool(const QImage&)>& shows) {
            for (int attempt = 0; attempt < 10; ++attempt) {
                if (!xdotool({"key", key})) {
                    return false;
                }
                if (waitUntil([&] { return shows(shot = grab(*window)); }, 2000)) {
                    return true;
                }
            }
            return false;
        };
        // Counts from 1, so C is looked for in letterCell(1) and A in letterCell(3).
        int letter = 0;
        for (const char* key : {"c", "h", "a"}) {
            ++letter;
            QVERIFY2(
                typeUntil(key, [&](const QImage& s) { return inkIn(s, notebook, letterCell(letter)) > 20; }),
                qPrintable(QString("letter %1 of CHAT was not written on its dash (kept in %2)")
                               .arg(letter)
                               .arg(keepShot(shot, "gorlo-kwin-session"))));
        }
        const QRect errorRow(250, 20, 840, 90);
        // Taken from the picture left by the last right letter. Only the growth counts: with 300
        // here, Z is seen from 321 on, so ink already in the area is not mistaken for it.
        const int before = inkIn(shot, notebook, errorRow);
        QVERIFY2(typeUntil("z", [&](const QImage& s) { return inkIn(s, notebook, errorRow) > before + 20; }),
                 "the wrong letter Z was not written in the error row");

        // F10 opens the first menu, a window of its own over the main window; Escape closes it.
        const int shown = visibleWindows(game_.processId()).size();
        QVERIFY(xdotool({"key", "F10"}));
        QVERIFY2(waitUntil([&] { return visibleWindows(game_.processId()).size() > shown; }, 10000),
                 "F10 opened no menu");
        QVERIFY(xdotool({"key", "Escape"}));
        QVERIFY2(waitUntil([&] { return visibleWindows(game_.processId()).size() == shown; }, 10000),
                 "Escape did not close the menu");

        // Closing the main window, as its close box does, ends the game.
        actOn("GORLO", "w.closeWindow()");
        QVERIFY2(game_.waitForFinished(deadlineMs), "the game did not end");
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
    }
};

// The test itself needs no display: DISPLAY is only known once startKWin() has run, and QImage
// works without a GUI application.
QTEST_GUILESS_MAIN(KWinSessionTest)
#include "tst_kwin_session.moc"
