// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One whole game as a player starts it in GNOME's Wayland session: a headless GNOME Shell of the test's
// own (private runtime folder, private session bus and a stand-in for the system bus), the game started
// with the session's environment and no platform named, real keys through mutter's remote desktop, and
// the windows read back from the Shell (its window list and screenshots) and from its Xwayland.
// GNOME Shell refuses to run as root; a root test runs it as the unprivileged "nobody", in a mount
// namespace of its own whose /tmp/.X11-unix mutter may write (it starts Xwayland only then).

#include "support/notebook_shot/notebook_shot.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

using namespace gorlo::testkit::notebook_shot;

namespace {

constexpr int deadlineMs = 60000;
constexpr int clientWidth = 1094, clientHeight = 560, notebookTop = 56;
// Linux input codes, as mutter's remote desktop takes them.
constexpr quint32 keyEscape = 1, keyTab = 15, keySpace = 57, keyLeftShift = 42, keyLeftAlt = 56, keyF4 = 62,
                  keyF10 = 68;
constexpr quint32 keyC = 46, keyH = 35, keyA = 30, keyZ = 44;

using ShellWindows = QMap<qulonglong, QVariantMap>;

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

QString contents(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromLocal8Bit(file.readAll());
}

QString tail(const QString& path) {
    return contents(path).right(3000);
}

// A bus that any local user may join: the Shell runs as another user than a root test.
QByteArray busConfig(const QString& socket) {
    return QStringLiteral("<busconfig><type>session</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                          "<policy context=\"default\"><allow user=\"*\"/><allow send_destination=\"*\"/>"
                          "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>")
        .arg(socket)
        .toUtf8();
}

// An X11 window as the Shell's Xwayland tells it.
struct XWindow {
    QString id;
    QString name;
    QRect client;
    QMargins frame;
    QStringList allowedActions;
    QRect outer() const { return client.marginsAdded(frame); }
};

} // namespace

// systemd's answer to the Shell's one question, whether input methods run as a user unit: yes, so the
// Shell does not fork an input-method daemon of its own.
class SystemdStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.systemd1.Manager")

  public slots:
    QDBusObjectPath GetUnit(const QString&) { return QDBusObjectPath("/org/freedesktop/systemd1/unit/ibus"); }
};

class GnomeSessionTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    QTemporaryDir gameRuntime_;
    QProcess sessionBus_;
    QProcess systemBus_;
    QProcess shell_;
    QProcess game_;
    SystemdStandIn systemd_;
    QString runtime_, home_, socket_, display_, xauthority_;
    std::optional<QDBusConnection> bus_;
    QString remoteSession_;

    QString shellLog() const { return gameRuntime_.filePath("gnome-shell.log"); }

    QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        return bus_->call(message, QDBus::Block, 20000);
    }

    ShellWindows shellWindows() {
        const QDBusMessage reply = call("org.gnome.Shell", "/org/gnome/Shell/Introspect",
                                        "org.gnome.Shell.Introspect", "GetWindows");
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return {};
        }
        return qdbus_cast<ShellWindows>(reply.arguments().front());
    }

    std::optional<QVariantMap> shellWindow(const QString& title) {
        const ShellWindows windows = shellWindows();
        for (const QVariantMap& window : windows) {
            if (window.value("title").toString() == title) {
                return window;
            }
        }
        return std::nullopt;
    }

    QImage screen() {
        const QString path = QDir(home_).filePath("screen.png");
        QFile::remove(path);
        const QDBusMessage reply = call("org.gnome.Shell", "/org/gnome/Shell/Screenshot",
                                        "org.gnome.Shell.Screenshot", "Screenshot", {false, false, path});
        if (reply.type() != QDBusMessage::ReplyMessage) {
            qWarning() << "screenshot:" << reply.errorMessage();
            return {};
        }
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }

    bool key(quint32 code, bool pressed) {
        const QDBusMessage reply =
            call("org.gnome.Mutter.RemoteDesktop", remoteSession_, "org.gnome.Mutter.RemoteDesktop.Session",
                 "NotifyKeyboardKeycode", {code, pressed});
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    bool tap(quint32 code) { return key(code, true) && key(code, false); }

    // A command on the Shell's Xwayland.
    QString x(const QString& program, const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        environment.insert("XAUTHORITY", xauthority_);
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static QList<int> cardinals(const QString& xprop, const QString& property) {
        const QRegularExpression line("^" + property + R"(\(CARDINAL\) = ([0-9, ]+)$)",
                                      QRegularExpression::MultilineOption);
        QList<int> numbers;
        for (const QString& number : line.match(xprop).captured(1).split(',', Qt::SkipEmptyParts)) {
            numbers << number.trimmed().toInt();
        }
        return numbers;
    }

    QRect workArea() {
        const QList<int> area = cardinals(x("xprop", {"-root", "_NET_WORKAREA"}), "_NET_WORKAREA");
        return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
    }

    // The game's windows shown on the X server.
    QList<XWindow> gameXWindows() {
        QList<XWindow> windows;
        const QStringList ids =
            x("xdotool", {"search", "--onlyvisible", "--pid", QString::number(game_.processId())})
                .split('\n', Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            XWindow window;
            window.id = id;
            const QString geometry = x("xwininfo", {"-id", id});
            auto value = [&](const QString& name) {
                return QRegularExpression("^ *" + name + ": *(-?[0-9]+)$",
                                          QRegularExpression::MultilineOption)
                    .match(geometry)
                    .captured(1)
                    .toInt();
            };
            window.client = QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"),
                                  value("Width"), value("Height"));
            const QString properties =
                x("xprop", {"-id", id, "_NET_WM_NAME", "_NET_FRAME_EXTENTS", "_NET_WM_ALLOWED_ACTIONS"});
            window.name = QRegularExpression(R"re(^_NET_WM_NAME\(UTF8_STRING\) = "?(.*?)"?$)re",
                                             QRegularExpression::MultilineOption)
                              .match(properties)
                              .captured(1);
            const QList<int> frame = cardinals(properties, "_NET_FRAME_EXTENTS");
            if (frame.size() == 4) {
                window.frame = QMargins(frame[0], frame[2], frame[1], frame[3]);
            }
            const QString actions = QRegularExpression(R"(^_NET_WM_ALLOWED_ACTIONS\(ATOM\) = (.*)$)",
                                                       QRegularExpression::MultilineOption)
                                        .match(properties)
                                        .captured(1);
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
        const QPoint expected(area.left() + (area.width() - outer.width()) / 2,
                              area.top() + (area.height() - outer.height()) / 2);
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

    bool startBus(QProcess& process, const QString& name) {
        QFile config(QDir(root_.path()).filePath(name + ".conf"));
        const QString socket = QDir(root_.path()).filePath(name);
        if (!config.open(QIODevice::WriteOnly)) {
            return false;
        }
        config.write(busConfig(socket));
        config.close();
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(gameRuntime_.filePath(name + ".log"));
        process.start("dbus-daemon", {"--nofork", "--config-file=" + config.fileName()});
        return process.waitForStarted() && waitFor([&] { return QFile::exists(socket); }, 10000);
    }

  private slots:
    void initTestCase() {
        qDBusRegisterMetaType<QVariantMap>();
        qDBusRegisterMetaType<ShellWindows>();
        for (const char* program : {"gnome-shell", "dbus-daemon", "xdotool", "xprop", "xwininfo"}) {
            QVERIFY2(!QStandardPaths::findExecutable(program).isEmpty(),
                     qPrintable(QString("%1 is not installed").arg(program)));
        }
        QVERIFY(root_.isValid() && gameRuntime_.isValid());
        ::chmod(QFile::encodeName(root_.path()).constData(), 0755);
        runtime_ = QDir(root_.path()).filePath("runtime");
        home_ = QDir(root_.path()).filePath("home");
        QVERIFY(QDir().mkdir(runtime_) && QDir().mkdir(home_));
        ::chmod(QFile::encodeName(runtime_).constData(), 0700);

        // The game's desktop entry, as installed, where the Shell looks for applications, and its
        // program where the entry's Exec finds it (an entry without its program counts for nothing).
        QVERIFY(QDir().mkpath(QDir(root_.path()).filePath("share/applications")));
        QVERIFY(QDir().mkpath(QDir(root_.path()).filePath("bin")));
        QVERIFY(QFile::link(GORLO_UNDER_TEST, QDir(root_.path()).filePath("bin/gorlo")));
        QVERIFY(QFile::copy(GORLO_DESKTOP_ENTRY,
                            QDir(root_.path()).filePath("share/applications/fr.quintrax.Gorlo.desktop")));
        QVERIFY2(startBus(sessionBus_, "session-bus"), "the private session bus did not start");
        QVERIFY2(startBus(systemBus_, "system-bus"), "the stand-in system bus did not start");
        const QString sessionAddress = "unix:path=" + QDir(root_.path()).filePath("session-bus");
        bus_ = QDBusConnection::connectToBus(sessionAddress, "gorlo-gnome-session");
        QVERIFY2(bus_->isConnected(), qPrintable(bus_->lastError().message()));
        QVERIFY(
            bus_->registerObject("/org/freedesktop/systemd1", &systemd_, QDBusConnection::ExportAllSlots));
        QVERIFY(bus_->registerService("org.freedesktop.systemd1"));
        // The Shell shows its screenshots and window list to GNOME's portal only.
        QVERIFY(bus_->registerService("org.freedesktop.impl.portal.desktop.gnome"));

        QStringList command{"env",
                            "-i",
                            "PATH=" + QDir(root_.path()).filePath("bin") + ":/usr/bin:/bin",
                            "HOME=" + home_,
                            "XDG_RUNTIME_DIR=" + runtime_,
                            "DBUS_SESSION_BUS_ADDRESS=" + sessionAddress,
                            "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + QDir(root_.path()).filePath("system-bus"),
                            "GSETTINGS_BACKEND=memory",
                            "XDG_DATA_DIRS=" + QDir(root_.path()).filePath("share") +
                                ":/usr/local/share:/usr/share",
                            "XDG_CURRENT_DESKTOP=GNOME",
                            "XDG_SESSION_TYPE=wayland",
                            "gnome-shell",
                            "--headless",
                            "--wayland",
                            "--virtual-monitor",
                            "1600x1000"};
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            QVERIFY2(nobody, "no user \"nobody\" to run GNOME Shell as");
            for (const QString& path : {runtime_, home_}) {
                QCOMPARE(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
            }
            command = QStringList{"setpriv", QString("--reuid=%1").arg(nobody->pw_uid),
                                  QString("--regid=%1").arg(nobody->pw_gid), "--clear-groups"} +
                      command;
            // Xwayland's sockets go to a /tmp/.X11-unix of the Shell's own, which it may write.
            QStringList quoted;
            for (const QString& word : command) {
                quoted << "'" + word + "'";
            }
            command =
                QStringList{"unshare",
                            "--mount",
                            "--propagation",
                            "private",
                            "sh",
                            "-c",
                            "mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && exec " + quoted.join(' ')};
        }
        shell_.setProcessChannelMode(QProcess::MergedChannels);
        shell_.setStandardOutputFile(shellLog());
        shell_.start(command.takeFirst(), command);
        QVERIFY2(shell_.waitForStarted(), "GNOME Shell did not start");

        // Up: its Wayland socket, its Xwayland display, and its D-Bus interfaces.
        const QRegularExpression displayLine("Using public X11 display (:[0-9]+)");
        const bool up = waitFor([&] {
            if (shell_.state() != QProcess::Running) {
                return true;
            }
            const QString log = contents(shellLog());
            display_ = displayLine.match(log).captured(1);
            socket_ = QDir(runtime_).filePath("wayland-0");
            return !display_.isEmpty() && QFile::exists(socket_) &&
                   bus_->interface()->isServiceRegistered("org.gnome.Mutter.RemoteDesktop") &&
                   bus_->interface()->isServiceRegistered("org.gnome.Shell.Introspect") &&
                   log.contains("GNOME Shell started");
        });
        if (shell_.state() != QProcess::Running) {
            QSKIP(qPrintable("GNOME Shell cannot run on this machine: " + tail(shellLog())));
        }
        QVERIFY2(up, qPrintable("GNOME Shell did not come up: " + tail(shellLog())));
        const QStringList authority =
            QDir(runtime_).entryList({".mutter-Xwaylandauth.*"}, QDir::Hidden | QDir::Files);
        QVERIFY2(!authority.isEmpty(), "mutter wrote no Xwayland authority");
        xauthority_ = QDir(runtime_).filePath(authority.front());

        // One remote-desktop session for the whole test: the keyboard the game's keys come from.
        const QDBusMessage created = call("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                                          "org.gnome.Mutter.RemoteDesktop", "CreateSession");
        QVERIFY2(created.type() == QDBusMessage::ReplyMessage, qPrintable(created.errorMessage()));
        remoteSession_ = created.arguments().front().value<QDBusObjectPath>().path();
        const QDBusMessage started = call("org.gnome.Mutter.RemoteDesktop", remoteSession_,
                                          "org.gnome.Mutter.RemoteDesktop.Session", "Start");
        QVERIFY2(started.type() == QDBusMessage::ReplyMessage, qPrintable(started.errorMessage()));
        // Shift first, so that the seat has a keyboard; Escape leaves the overview the Shell starts in.
        QVERIFY(tap(keyLeftShift));
        QVERIFY(tap(keyEscape));
        QVERIFY2(waitFor([&] {
                     const QDBusMessage reply =
                         call("org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties", "Get",
                              {"org.gnome.Shell", "OverviewActive"});
                     return reply.type() == QDBusMessage::ReplyMessage &&
                            !reply.arguments().front().value<QDBusVariant>().variant().toBool();
                 }),
                 "the overview did not close");
        QVERIFY2(workArea().isValid(), "Xwayland tells no work area");
    }

    void cleanupTestCase() {
        for (QProcess* process : {&game_, &shell_, &sessionBus_, &systemBus_}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished();
                }
            }
        }
    }

    void wholeGameAsThePlayerStartsIt() {
        const QRect area = workArea();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("XDG_SESSION_TYPE", "wayland");
        environment.insert("XDG_CURRENT_DESKTOP", "GNOME");
        environment.insert("WAYLAND_DISPLAY", socket_);
        environment.insert("DISPLAY", display_);
        environment.insert("XAUTHORITY", xauthority_);
        environment.insert("XDG_RUNTIME_DIR", gameRuntime_.path());
        environment.insert("DBUS_SESSION_BUS_ADDRESS",
                           "unix:path=" + QDir(root_.path()).filePath("session-bus"));
        environment.insert("PULSE_SERVER", "unix:/nonexistent/gorlo-no-sound");
        game_.setProcessEnvironment(environment);
        game_.setProcessChannelMode(QProcess::ForwardedChannels);
        game_.start(GORLO_UNDER_TEST, {"--word", "CHAT"});
        QVERIFY(game_.waitForStarted());

        // The start dialog: on the X server, where mutter frames it with a close box only and keeps the
        // place the game gives it. A native Wayland window there gets neither.
        std::optional<QVariantMap> shown;
        QVERIFY2(waitFor([&] {
                     const ShellWindows windows = shellWindows();
                     if (!windows.isEmpty()) {
                         shown = windows.first();
                     }
                     return shown.has_value();
                 }),
                 "the start dialog did not come up");
        QVERIFY2(shown->value("client-type").toUInt() == 1,
                 "the start dialog is a native Wayland window: GNOME draws no frame around it (Qt's own has "
                 "minimise and maximise boxes) and places it where it likes");
        std::optional<XWindow> dialog;
        QVERIFY2(waitFor([&] {
                     dialog = gameXWindow([](const XWindow& w) { return w.name != "GORLO"; });
                     return dialog.has_value() || !shellWindows().isEmpty();
                 }),
                 "the start dialog did not come up");
        QVERIFY2(dialog,
                 "the start dialog is a native Wayland window: GNOME draws no frame around it (Qt's own has "
                 "minimise and maximise boxes) and places it where it likes");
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
        QVERIFY2(waitFor([&] {
                     const std::optional<QVariantMap> shown = shellWindow("");
                     return shown && shown->value("has-focus").toBool();
                 }),
                 "the start dialog does not have the focus");

        // Tab to the level buttons, Tab to "Jouer", Space presses it.
        for (const quint32 code : {keyTab, keyTab, keySpace}) {
            QVERIFY(tap(code));
        }
        std::optional<XWindow> main;
        QVERIFY2(waitFor([&] {
                     main = gameXWindow([](const XWindow& w) { return w.name == "GORLO"; });
                     const std::optional<QVariantMap> shown = shellWindow("GORLO");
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
        QCOMPARE(shellWindow("GORLO")->value("app-id").toString(), QString("fr.quintrax.Gorlo.desktop"));
        QVERIFY2(!main->allowedActions.contains("MAXIMIZE_HORZ") &&
                     !main->allowedActions.contains("MAXIMIZE_VERT") &&
                     !main->allowedActions.contains("RESIZE") && main->allowedActions.contains("CLOSE"),
                 qPrintable("the main window can be maximised or resized: " + describe(*main)));
        QCOMPARE(main->client.width(), clientWidth);
        const int menuHeight = main->client.height() - clientHeight;
        QVERIFY2(menuHeight > 10 && menuHeight < 60, qPrintable(QString::number(menuHeight)));
        const QPoint notebook = main->client.topLeft() + QPoint(0, menuHeight + notebookTop);

        QImage shot;
        QVERIFY2(waitFor([&] {
                     shot = screen();
                     return inkIn(shot, notebook, QRect(540, 482, 60, 14)) > 0;
                 }),
                 qPrintable("the gallows and the dashes were not drawn (screen kept in " +
                            keepShot(shot, "gorlo-gnome-session") + ")"));
        auto typeUntil = [&](quint32 code, const std::function<bool(const QImage&)>& shows) {
            for (int attempt = 0; attempt < 10; ++attempt) {
                if (!tap(code)) {
                    return false;
                }
                if (waitFor([&] { return shows(shot = screen()); }, 3000)) {
                    return true;
                }
            }
            return false;
        };
        int letter = 0;
        for (const quint32 code : {keyC, keyH, keyA}) {
            ++letter;
            QVERIFY2(
                typeUntil(code, [&](const QImage& s) { return inkIn(s, notebook, letterCell(letter)) > 20; }),
                qPrintable(QString("letter %1 of CHAT was not written on its dash (screen kept in %2)")
                               .arg(letter)
                               .arg(keepShot(shot, "gorlo-gnome-session"))));
        }
        const QRect errorRow(250, 20, 840, 90);
        const int before = inkIn(shot, notebook, errorRow);
        QVERIFY2(typeUntil(keyZ, [&](const QImage& s) { return inkIn(s, notebook, errorRow) > before + 20; }),
                 "the wrong letter Z was not written in the error row");

        // F10 opens the first menu over the notebook's top-left corner; Escape closes it again.
        const QRect underMenuBar(main->client.left() + 4, main->client.top() + menuHeight + 4, 80, 40);
        const QImage closedMenu = screen().copy(underMenuBar);
        QVERIFY(tap(keyF10));
        QVERIFY2(waitFor([&] { return screen().copy(underMenuBar) != closedMenu; }, 10000),
                 qPrintable("F10 opened no menu (screen kept in " +
                            keepShot(screen(), "gorlo-gnome-session") + ")"));
        QVERIFY(tap(keyEscape));
        QVERIFY2(waitFor([&] { return screen().copy(underMenuBar) == closedMenu; }, 10000),
                 qPrintable("Escape did not close the menu (screen kept in " +
                            keepShot(screen(), "gorlo-gnome-session") + ")"));

        // Alt+F4, GNOME's own key for the focused window's close box, ends the game.
        QVERIFY(key(keyLeftAlt, true) && tap(keyF4) && key(keyLeftAlt, false));
        QVERIFY2(game_.waitForFinished(deadlineMs), "the game did not end");
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(GnomeSessionTest)
#include "tst_gnome_session.moc"
