// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/gnome_shell/gnome_shell.h"

#include "support/process/run_process.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace gorlo::testkit {

namespace {

// Brings up a headless GNOME Shell with its own buses, home and runtime folder, then drives it
// over D-Bus and through Xwayland. The start method must succeed before the rest is used: it opens
// the bus connection that every D-Bus call goes through, and finds the display, socket and
// authority that sessionEnvironment and the xprop queries hand on. Keys go through one remote
// desktop session, opened during start. Polling covers what comes up in its own time, and failures
// of the Shell to come up are reported with the end of its log.
constexpr int deadlineMs = 60000;
// Linux input codes, as mutter's remote desktop takes them.
constexpr quint32 keyEscape = 1, keyLeftShift = 42, keyLeftAlt = 56, keyF4 = 62;

// Polls with the caller's events handled meanwhile: the Shell asks the systemd stand-in on the way up.
bool waitFor(const std::function<bool()>& condition, int deadline = deadlineMs) {
    // The condition is tested before the deadline, so it runs at least once, and one that has just
    // come true still wins over an expired timer.
    QDeadlineTimer timer(deadline);
    while (!condition()) {
        if (timer.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

// A file that cannot be opened reads as empty, so a log that does not exist yet simply matches
// nothing.
QString contents(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromLocal8Bit(file.readAll());
}

void chmodPath(const QString& path, mode_t mode) {
    ::chmod(QFile::encodeName(path).constData(), mode);
}

// The command that runs the Shell: as "nobody" in a mount namespace of its own for a root caller.
std::optional<QStringList> asShellUser(QStringList command, const QStringList& ownedPaths, QString* problem) {
    // Changing user and mounting need root; any other caller runs the command unchanged, as
    // itself.
    if (::geteuid() != 0) {
        return command;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) {
        *problem = "no user \"nobody\" to run GNOME Shell as";
        return std::nullopt;
    }
    for (const QString& path : ownedPaths) {
        // The Shell will run as "nobody" and must write in these folders, which root has created.
        if (::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            *problem = "cannot give " + path + " to \"nobody\"";
            return std::nullopt;
        }
    }
    command = QStringList{"setpriv", QString("--reuid=%1").arg(nobody->pw_uid),
                          QString("--regid=%1").arg(nobody->pw_gid), "--clear-groups"} +
              command;
    // Each word is put in single quotes for sh, so a path with a space stays one word; this relies
    // on words that hold no single quote themselves.
    QStringList quoted;
    for (const QString& word : command) {
        quoted << "'" + word + "'";
    }
    // The empty tmpfs hides the machine's X socket folder inside this namespace only, and lets
    // "nobody" create sockets there. With exec, each program in the chain replaces the one before
    // it, so the signals stop sends to the started process reach the Shell itself.
    return QStringList{"unshare",
                       "--mount",
                       "--propagation",
                       "private",
                       "sh",
                       "-c",
                       "mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && exec " + quoted.join(' ')};
}

} // namespace

// For _NET_WORKAREA, the line "_NET_WORKAREA(CARDINAL) = 0, 32, 1600, 968" gives 0, 32, 1600 and
// 968. The name goes into the pattern unescaped, so it must hold no pattern characters. A property
// that is absent or of another type gives an empty list.
QList<int> xpropCardinals(const QString& xprop, const QString& property) {
    const QRegularExpression line("^" + property + R"(\(CARDINAL\) = ([0-9, ]+)$)",
                                  QRegularExpression::MultilineOption);
    QList<int> numbers;
    for (const QString& number : line.match(xprop).captured(1).split(',', Qt::SkipEmptyParts)) {
        numbers << number.trimmed().toInt();
    }
    return numbers;
}

GnomeShell::GnomeShell() {
    qDBusRegisterMetaType<QVariantMap>();
    qDBusRegisterMetaType<ShellWindows>();
    // A temporary folder is open to its owner alone; "nobody" has to pass through it to reach the
    // folders inside.
    chmodPath(root_.path(), 0755);
    runtime_ = QDir(root_.path()).filePath("runtime");
    home_ = QDir(root_.path()).filePath("home");
    QDir().mkdir(runtime_);
    QDir().mkdir(home_);
    // The runtime folder must be its user's alone, as the XDG base directory rules require.
    chmodPath(runtime_, 0700);
    QDir().mkpath(QDir(root_.path()).filePath("share/applications"));
    QDir().mkpath(QDir(root_.path()).filePath("bin"));
}

GnomeShell::~GnomeShell() {
    stop();
}

bool GnomeShell::installApplication(const QString& desktopEntry, const QString& program,
                                    const QString& programName) {
    const QString entry =
        QDir(root_.path()).filePath("share/applications/" + QFileInfo(desktopEntry).fileName());
    // The link goes in the folder that start puts first in the Shell's PATH, so an entry can name
    // its program without a path. Neither step overwrites, so installing the same name twice gives
    // false.
    return QFile::link(program, QDir(root_.path()).filePath("bin/" + programName)) &&
           QFile::copy(desktopEntry, entry);
}

QString GnomeShell::logTail() const {
    return contents(logFile()).right(3000);
}

QString GnomeShell::failure(const QString& what) const {
    return what + ": " + logTail();
}

GnomeShell::Start GnomeShell::start(QString* problem) {
    for (const char* program : {"gnome-shell", "dbus-daemon", "xprop"}) {
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            *problem = QString("%1 is not installed").arg(program);
            return Start::failed;
        }
    }
    if (!root_.isValid() || !logs_.isValid()) {
        *problem = "no temporary folder";
        return Start::failed;
    }
    if (!sessionBus_.start(root_.path(), "session-bus", logs_.filePath("session-bus.log")) ||
        !systemBus_.start(root_.path(), "system-bus", logs_.filePath("system-bus.log"))) {
        *problem = "the private session bus or the stand-in system bus did not start";
        return Start::failed;
    }
    // Qt shares connections by name, so the object's address in the name gives each instance its
    // own.
    bus_ = QDBusConnection::connectToBus(
        sessionBus_.address(), QString("gorlo-gnome-shell-%1").arg(reinterpret_cast<quintptr>(this)));
    if (!bus_->isConnected()) {
        *problem = bus_->lastError().message();
        return Start::failed;
    }
    // Done before the Shell is launched, because it looks for these names while starting; the
    // object comes before its name, so nobody finds the name with nothing behind it.
    if (!bus_->registerObject("/org/freedesktop/systemd1", &systemd_, QDBusConnection::ExportAllSlots) ||
        !bus_->registerService("org.freedesktop.systemd1") ||
        !bus_->registerService("org.freedesktop.impl.portal.desktop.gnome")) {
        *problem = "cannot own the stand-ins' names on the private bus";
        return Start::failed;
    }
    // No sender is named, so the subscription can be made before the Shell is on the bus.
    if (!bus_->connect(QString(), "/org/gnome/Shell/Introspect", "org.gnome.Shell.Introspect",
                       "WindowsChanged", &windowsChanged_, SLOT(received()))) {
        *problem = "cannot listen to the Shell's window list";
        return Start::failed;
    }

    // With env -i the Shell inherits nothing from the caller's session and sees only the variables
    // listed here; the memory backend keeps its settings off the disk.
    const std::optional<QStringList> command = asShellUser(
        {"env", "-i", "PATH=" + QDir(root_.path()).filePath("bin") + ":/usr/bin:/bin", "HOME=" + home_,
         "XDG_RUNTIME_DIR=" + runtime_, "DBUS_SESSION_BUS_ADDRESS=" + sessionBus_.address(),
         "DBUS_SYSTEM_BUS_ADDRESS=" + systemBus_.address(), "GSETTINGS_BACKEND=memory",
         "XDG_DATA_DIRS=" + QDir(root_.path()).filePath("share") + ":/usr/local/share:/usr/share",
         "XDG_CURRENT_DESKTOP=GNOME", "XDG_SESSION_TYPE=wayland", "gnome-shell", "--headless", "--wayland",
         "--virtual-monitor", "1600x1000"},
        {runtime_, home_}, problem);
    if (!command) {
        return Start::failed;
    }
    // Both outputs must land in one log, since the display name and the "started" line are
    // searched for there.
    shell_.setProcessChannelMode(QProcess::MergedChannels);
    shell_.setStandardOutputFile(logFile());
    shell_.start(command->front(), command->mid(1));
    if (!shell_.waitForStarted()) {
        *problem = "GNOME Shell did not start";
        return Start::failed;
    }

    // Up: its Wayland socket, its Xwayland display, and its D-Bus interfaces.
    const QRegularExpression displayLine("Using public X11 display (:[0-9]+)");
    const bool up = waitFor([&] {
        // A Shell that has died ends the wait at once instead of using up the whole minute; the
        // state is read again below to tell this from success.
        if (shell_.state() != QProcess::Running) {
            return true;
        }
        const QString log = contents(logFile());
        // Stays empty until the line is logged; "Using public X11 display :1" gives ":1".
        display_ = displayLine.match(log).captured(1);
        socket_ = QDir(runtime_).filePath("wayland-0");
        return !display_.isEmpty() && QFile::exists(socket_) &&
               bus_->interface()->isServiceRegistered("org.gnome.Mutter.RemoteDesktop") &&
               bus_->interface()->isServiceRegistered("org.gnome.Shell.Introspect") &&
               log.contains("GNOME Shell started");
    });
    // Tested before `up`, which is also true when the Shell has died.
    if (shell_.state() != QProcess::Running) {
        *problem = failure("GNOME Shell cannot run on this machine");
        return Start::cannotRun;
    }
    if (!up) {
        *problem = failure("GNOME Shell did not come up");
        return Start::failed;
    }
    // The file's name begins with a dot, so it is listed only with QDir::Hidden.
    const QStringList authority =
        QDir(runtime_).entryList({".mutter-Xwaylandauth.*"}, QDir::Hidden | QDir::Files);
    if (authority.isEmpty()) {
        *problem = "mutter wrote no Xwayland authority";
        return Start::failed;
    }
    xauthority_ = QDir(runtime_).filePath(authority.front());
    if (!startRemoteKeyboard(problem)) {
        return Start::failed;
    }
    // This also proves that the display and authority found above let an X client in.
    if (!workArea().isValid()) {
        *problem = "Xwayland tells no work area";
        return Start::failed;
    }
    return Start::up;
}

// One remote-desktop session for the Shell's whole life: the keyboard keys come from. Shift first, so
// that the seat has a keyboard; Escape leaves the overview the Shell starts in.
bool GnomeShell::startRemoteKeyboard(QString* problem) {
    const QDBusMessage created = call("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                                      "org.gnome.Mutter.RemoteDesktop", "CreateSession");
    if (created.type() != QDBusMessage::ReplyMessage) {
        *problem = "no remote desktop: " + created.errorMessage();
        return false;
    }
    // Kept for the object's life, as every later key is sent to this session's path.
    remoteSession_ = created.arguments().front().value<QDBusObjectPath>().path();
    const QDBusMessage started = call("org.gnome.Mutter.RemoteDesktop", remoteSession_,
                                      "org.gnome.Mutter.RemoteDesktop.Session", "Start");
    if (started.type() != QDBusMessage::ReplyMessage) {
        *problem = "the remote desktop did not start: " + started.errorMessage();
        return false;
    }
    if (!tap(keyLeftShift) || !tap(keyEscape)) {
        *problem = "the remote keyboard takes no keys";
        return false;
    }
    const bool overviewClosed = waitFor([&] {
        const QDBusMessage reply =
            call("org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties", "Get",
                 {"org.gnome.Shell", "OverviewActive"});
        // An error reply counts as not closed yet, so the question is asked again until the
        // deadline.
        return reply.type() == QDBusMessage::ReplyMessage &&
               !reply.arguments().front().value<QDBusVariant>().variant().toBool();
    });
    if (!overviewClosed) {
        *problem = "the overview did not close";
    }
    return overviewClosed;
}

void GnomeShell::stop() {
    if (shell_.state() != QProcess::NotRunning) {
        // The Shell gets five seconds to end by itself before it is killed; the buses stop after
        // it, since it is their client.
        shell_.terminate();
        if (!shell_.waitForFinished(5000)) {
            shell_.kill();
            shell_.waitForFinished();
        }
    }
    sessionBus_.stop();
    systemBus_.stop();
}

QProcessEnvironment GnomeShell::sessionEnvironment(const QString& runtimeDir) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A platform forced on the test program, such as offscreen, must not pass to the program run
    // in this session.
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("XDG_SESSION_TYPE", "wayland");
    environment.insert("XDG_CURRENT_DESKTOP", "GNOME");
    // A full path, not just "wayland-0": a plain name would be looked up in `runtimeDir`, which
    // need not be the Shell's own folder.
    environment.insert("WAYLAND_DISPLAY", socket_);
    environment.insert("DISPLAY", display_);
    environment.insert("XAUTHORITY", xauthority_);
    environment.insert("XDG_RUNTIME_DIR", runtimeDir);
    environment.insert("DBUS_SESSION_BUS_ADDRESS", sessionBus_.address());
    return environment;
}

QDBusMessage GnomeShell::call(const QString& service, const QString& path, const QString& interface,
                              const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // Waits up to 20 seconds without turning the event loop; a call that fails or times out comes
    // back as an error message, so callers test the reply's type.
    return bus_->call(message, QDBus::Block, 20000);
}

ShellWindows GnomeShell::windows() {
    const QDBusMessage reply =
        call("org.gnome.Shell", "/org/gnome/Shell/Introspect", "org.gnome.Shell.Introspect", "GetWindows");
    // A failed call gives the same empty list as a Shell with no windows.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    return qdbus_cast<ShellWindows>(reply.arguments().front());
}

// The title must match exactly, and the first window found with it is returned.
std::optional<QVariantMap> GnomeShell::window(const QString& title) {
    const ShellWindows all = windows();
    for (const QVariantMap& window : all) {
        if (window.value("title").toString() == title) {
            return window;
        }
    }
    return std::nullopt;
}

QImage GnomeShell::screen() {
    const QString path = QDir(home_).filePath("screen.png");
    // Removed first, so that a picture from an earlier call cannot pass for the new one. The file
    // lies in the home folder because the Shell's user writes it.
    QFile::remove(path);
    const QDBusMessage reply = call("org.gnome.Shell", "/org/gnome/Shell/Screenshot",
                                    "org.gnome.Shell.Screenshot", "Screenshot", {false, false, path});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qWarning() << "screenshot:" << reply.errorMessage();
        return {};
    }
    // One fixed format without transparency, so that pixels compare alike; a file that cannot be
    // read gives a null image.
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

bool GnomeShell::key(quint32 code, bool pressed) {
    const QDBusMessage reply =
        call("org.gnome.Mutter.RemoteDesktop", remoteSession_, "org.gnome.Mutter.RemoteDesktop.Session",
             "NotifyKeyboardKeycode", {code, pressed});
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool GnomeShell::tap(quint32 code) {
    return key(code, true) && key(code, false);
}

bool GnomeShell::closeFocusedWindow() {
    // Alt is held down around the whole F4 tap and let go last; a refused key ends the sequence
    // there.
    return key(keyLeftAlt, true) && tap(keyF4) && key(keyLeftAlt, false);
}

QString GnomeShell::x(const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    environment.insert("XAUTHORITY", xauthority_);
    const ProcessResult result = runProcess(program, arguments, 10000, environment);
    // A program that did not finish within 10 seconds gives an empty text, which workArea then
    // turns into an invalid rectangle.
    return result.finished ? QString::fromUtf8(result.out) : QString();
}

QRect GnomeShell::workArea() {
    const QList<int> area = xpropCardinals(x("xprop", {"-root", "_NET_WORKAREA"}), "_NET_WORKAREA");
    // The property holds four numbers per desktop and the first desktop's are used: 0, 32, 1600,
    // 968 is a 1600 by 968 area starting 32 pixels down.
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
}

} // namespace gorlo::testkit
