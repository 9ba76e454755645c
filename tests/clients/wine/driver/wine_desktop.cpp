// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clients/wine/driver/wine_desktop.h"

#include "support/process/run_process.h"
#include "support/x_window/x_desktop.h"
#include "support/x_window/x_window_driver.h"
#include "support/x_window/xcb_connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace gorlo::testkit {

namespace {

// Where the notebook sits in the main window's client area.
constexpr int notebookTop = 56, notebookWidth = 1092;

// An override by GORLO_WINE must sit in a folder that also holds wineserver: runWineserver() looks
// for it beside this binary.
QString wineBinary() {
    const QString wine = qEnvironmentVariable("GORLO_WINE");
    return wine.isEmpty() ? QStringLiteral("/usr/lib/wine/wine64") : wine;
}

// The windows a window manager manages, bottom first, as it lists them on the root; none when no window
// manager runs.
std::optional<std::vector<xcb_window_t>> managedWindows() {
    // No value and an empty list mean different things to shownWindows(): without a window manager
    // it falls back to the root's children, while a managed desktop with no window yet is reported
    // as empty.
    const XServer x;
    if (!x.managed()) {
        return std::nullopt;
    }
    const QByteArray list = x.property(x.root(), x.atom("_NET_CLIENT_LIST_STACKING"));
    // The property's bytes are read as an array of 32-bit window ids: 12 bytes make 3 windows, and
    // an absent property, being empty, makes none.
    const auto* windows = reinterpret_cast<const xcb_window_t*>(list.constData());
    return std::vector<xcb_window_t>(windows, windows + list.size() / qsizetype(sizeof(xcb_window_t)));
}

} // namespace

// The order runs from the top down: Wine's programs end while their display is still up, then the
// window manager, then the X server both were using. The prefix folder and the sound server are
// members, so they outlast this whole body.
WineDesktop::~WineDesktop() {
    endWine(20000);
    if (windowManager_.state() != QProcess::NotRunning) {
        windowManager_.terminate();
        windowManager_.waitForFinished(5000);
    }
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        // Asked to terminate, Xvfb can remove its lock file; one that had to be killed leaves it
        // behind, and startXvfb() passes over that number from then on.
        if (!xvfb_.waitForFinished(5000)) {
            xvfb_.kill();
            xvfb_.waitForFinished(5000);
        }
    }
}

// The prefix comes last because wineboot already runs in wineEnvironment(), which needs the
// display's name and the sound server's address. A step that fails leaves the earlier ones
// running, for the destructor to end.
bool WineDesktop::start(QString* why) {
    if (!startXvfb(why)) {
        return false;
    }
    if (!pulse_.start(why)) {
        *why = QStringLiteral("no PulseAudio server: ") + *why;
        return false;
    }
    return makePrefix(why);
}

bool WineDesktop::startXvfb(QString* why) {
    // Display numbers from GORLO_FIRST_DISPLAY on, so that tests sharing a machine can keep to ranges
    // of their own; Xvfb refuses a number already taken, and the next one is tried.
    bool numbered = false;
    const int first = qEnvironmentVariableIntValue("GORLO_FIRST_DISPLAY", &numbered);
    // Twenty numbers are tried: 100 to 119 when the variable is unset or not a number, 200 to 219
    // when it is 200.
    for (int number = numbered ? first : 100; number < (numbered ? first : 100) + 20; ++number) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            continue;
        }
        const QString display = QStringLiteral(":%1").arg(number);
        xvfb_.setProcessChannelMode(QProcess::MergedChannels);
        xvfb_.start(QStringLiteral("Xvfb"),
                    {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
        // A program that cannot be started at all would fail alike on the next number, so the
        // search ends here instead of going on.
        if (!xvfb_.waitForStarted(5000)) {
            *why = QStringLiteral("Xvfb did not start: ") + xvfb_.errorString();
            return false;
        }
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        // This wait ends on either outcome, the socket's appearance or Xvfb's exit, so that a
        // refused number does not cost the full ten seconds.
        const bool up = waitServing(
            [&] {
                // A wait of zero lets QProcess notice an exit that has already happened, so that
                // the state read next is current.
                xvfb_.waitForFinished(0);
                return xvfb_.state() == QProcess::NotRunning || QFileInfo::exists(socket);
            },
            10000);
        // `up` also holds when Xvfb has exited; only a process still running means that the
        // display is ours. display_ is set nowhere else, so its being empty tells endWine() that
        // no Wine program can have been run.
        if (up && xvfb_.state() == QProcess::Running) {
            display_ = display;
            // xdotool and the screen reads of x_window_driver go to this display too.
            qputenv("DISPLAY", display.toUtf8());
            return true;
        }
        // The same QProcess serves the next number, and it cannot be started again until this run
        // has ended.
        xvfb_.kill();
        xvfb_.waitForFinished(5000);
    }
    *why = QStringLiteral("no free X display number for Xvfb");
    return false;
}

// Every Wine process goes through this environment, wineserver included: WINEPREFIX is what
// confines its -k and -w to this prefix's programs.
QProcessEnvironment WineDesktop::wineEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), prefix_.path());
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // No Gecko or Mono: the game needs neither, and installing them would ask.
    env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("PULSE_SERVER"), pulse_.address());
    return env;
}

// The output holds both streams and is filled on failure too, so that callers can quote it in
// their reason.
bool WineDesktop::runWine(const QStringList& arguments, int deadlineMs, QString* output) const {
    const ProcessResult run =
        runProcess(wineBinary(), arguments, deadlineMs, wineEnvironment(), {}, StandardError::InOutput);
    if (output) {
        *output = QString::fromLocal8Bit(run.out);
    }
    return run.succeeded();
}

// Tells only whether wineserver ended in time; unlike runWine(), it does not ask for success.
bool WineDesktop::runWineserver(const QString& option, int deadlineMs) const {
    return runProcess(QFileInfo(wineBinary()).dir().filePath(QStringLiteral("wineserver")), {option},
                      deadlineMs, wineEnvironment())
        .finished;
}

bool WineDesktop::makePrefix(QString* why) {
    if (!prefix_.isValid()) {
        *why = QStringLiteral("no temporary folder for the Wine prefix");
        return false;
    }
    // After wineboot, the wait for the server's end (-w) makes sure that the fonts are copied with
    // no Wine process running, and that the next program starts on a finished prefix.
    QString output;
    if (!runWine({QStringLiteral("wineboot"), QStringLiteral("--init")}, 120000, &output) ||
        !runWineserver(QStringLiteral("-w"), 120000)) {
        *why = QStringLiteral("wineboot could not make the prefix:\n") + output;
        return false;
    }
    // A Windows machine has Tahoma, which the game's dialogs are set in: Wine's own copy of it.
    const QDir fonts(prefix_.filePath(QStringLiteral("drive_c/windows/Fonts")));
    const QDir wineFonts(QStringLiteral("/usr/share/wine/fonts"));
    const QStringList tahoma = wineFonts.entryList({QStringLiteral("tahoma*.ttf")}, QDir::Files);
    if (!fonts.exists() || tahoma.isEmpty()) {
        *why = QStringLiteral("no fonts folder in the prefix, or no Tahoma in %1").arg(wineFonts.path());
        return false;
    }
    for (const QString& file : tahoma) {
        // QFile::copy() never overwrites, so a file of the same name already in the prefix counts
        // as a failure as well.
        if (!QFile::copy(wineFonts.filePath(file), fonts.filePath(file))) {
            *why = QStringLiteral("could not copy %1 into the prefix").arg(file);
            return false;
        }
    }
    return true;
}

// Two registry values work together: "Desktop" names the desktop, and the value of that name under
// "Desktops" gives its size, such as 1024x768. /f replaces an earlier value without asking. The
// closing -w waits for every program of the prefix to leave, so this belongs before launch(), not
// beside a running game.
bool WineDesktop::useVirtualDesktop(QSize size, QString* why) {
    const QString name = QStringLiteral("gorlo");
    const QString explorer = QStringLiteral("HKCU\\Software\\Wine\\Explorer");
    QString output;
    if (!runWine({QStringLiteral("reg"), QStringLiteral("add"), explorer, QStringLiteral("/v"),
                  QStringLiteral("Desktop"), QStringLiteral("/d"), name, QStringLiteral("/f")},
                 60000, &output) ||
        !runWine({QStringLiteral("reg"), QStringLiteral("add"), explorer + QStringLiteral("\\Desktops"),
                  QStringLiteral("/v"), name, QStringLiteral("/d"),
                  QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("/f")},
                 60000, &output) ||
        !runWineserver(QStringLiteral("-w"), 60000)) {
        *why = QStringLiteral("could not set up a virtual desktop:\n") + output;
        return false;
    }
    return true;
}

bool WineDesktop::useWindowManager(QString* why) {
    // The process is a member and no method ends it before the destructor: once openbox runs, this
    // desktop cannot go back to a bare display, so tests that need one must come first.
    return startOpenbox(windowManager_, 10000, why);
}

// True means that the Wine loader started, not that the program was found or showed a window. The
// caller owns the process and must keep it alive.
bool WineDesktop::launch(QProcess& process, const QString& program, const QStringList& arguments) const {
    process.setProcessEnvironment(wineEnvironment());
    // Nobody reads the program's output, so both streams are discarded.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(wineBinary(), QStringList{program} + arguments);
    return process.waitForStarted();
}

bool WineDesktop::endWine(int deadlineMs) {
    if (!prefix_.isValid() || display_.isEmpty()) {
        return true;
    }
    // Each of the two calls gets the whole deadline, so this may take twice as long as asked. -k
    // ends the programs, and -w then waits for the server to be gone.
    return runWineserver(QStringLiteral("-k"), deadlineMs) && runWineserver(QStringLiteral("-w"), deadlineMs);
}

bool waitServing(const std::function<bool()>& condition, int deadlineMs, int intervalMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Events are served before each test, so a condition sees what has just arrived. It is
        // tested at least once, even with a deadline of 0, and never again after it has held: what
        // it stored in the caller's variables on that last call still stands.
        QCoreApplication::processEvents();
        if (condition()) {
            return true;
        }
        if (clock.elapsed() > deadlineMs) {
            return false;
        }
        QThread::msleep(ulong(intervalMs));
    }
}

bool anyDark(const QImage& shot, QRect area) {
    // QRect's bottom() and right() are the last row and column inside it, hence <=. Positions
    // outside the image are skipped, so an area may overhang it, and a null image has no dark
    // pixel.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (shot.valid(x, y) && dark(shot.pixelColor(x, y))) {
                return true;
            }
        }
    }
    return false;
}

QRect notebookArea() {
    // The height is what the client area leaves under the top strip: 560 - 56 = 504 rows.
    return {0, notebookTop, notebookWidth, mainClientSize.height() - notebookTop};
}

QList<ShownWindow> shownWindows(quint32 parent) {
    QList<ShownWindow> shown;
    Connection c;
    std::vector<xcb_window_t> windows;
    // Only a listing of the whole screen asks the window manager; with a parent given, as for a
    // virtual desktop, the window tree is read directly.
    const std::optional<std::vector<xcb_window_t>> managed =
        parent == 0 ? managedWindows() : std::optional<std::vector<xcb_window_t>>();
    if (managed) {
        windows = *managed;
    } else {
        auto tree =
            owned(xcb_query_tree_reply(c.x, xcb_query_tree(c.x, parent == 0 ? c.root() : parent), nullptr));
        if (!tree) {
            return shown;
        }
        // The X server lists children from bottom to top, the same order as the window manager's
        // list, so the last entry is the front window in both cases. waitForDialog() relies on it.
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        windows.assign(children, children + xcb_query_tree_children_length(tree.get()));
    }
    for (const xcb_window_t window : windows) {
        auto attributes =
            owned(xcb_get_window_attributes_reply(c.x, xcb_get_window_attributes(c.x, window), nullptr));
        // A window may vanish between the listing and this question; it then has no reply and is
        // left out, like unmapped and input-only ones.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT) {
            continue;
        }
        const QRect frame = geometry(window);
        // Wine keeps tiny helper windows of its own on the screen.
        if (frame.width() > 1 && frame.height() > 1) {
            shown.append({window, frame});
        }
    }
    return shown;
}

QString windowName(quint32 window) {
    Connection c;
    // The length is counted in units of four bytes, so up to 4096 bytes of the name are read.
    auto reply = owned(xcb_get_property_reply(
        c.x, xcb_get_property(c.x, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    // A window that has gone yields an empty name too, the same as one without a caption.
    if (!reply) {
        return {};
    }
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

// Ending the game goes through desktop_, so the WineDesktop must outlive every WindowsGame made on
// it.
WindowsGame::~WindowsGame() {
    stop(20000);
}

bool WindowsGame::start(const QString& program, const QStringList& words) {
    QStringList arguments;
    for (const QString& word : words) {
        arguments << QStringLiteral("--word") << word;
    }
    // The clock starts before the launch, so every time this class reports includes Wine's own
    // start.
    clock_.start();
    return desktop_.launch(process_, program, arguments);
}

QString WindowsGame::waitForDialog(int deadlineMs, DialogCaption caption) {
    QList<ShownWindow> windows;
    // The exact size, 544 x 197, is the only mark by which the dialog is told from other windows.
    const auto isDialog = [](const ShownWindow& w) { return w.frame.size() == dialogClientSize; };
    // The list is assigned inside the condition, so after the wait it is the very one in which the
    // dialog was found, and cannot be empty.
    if (!waitServing([&] { return std::ranges::any_of(windows = shownWindows(), isDialog); }, deadlineMs)) {
        return QStringLiteral("no start dialog came up");
    }
    // The main window may already stand behind the dialog, never in front of it.
    const ShownWindow dialog = windows.back();
    if (!isDialog(dialog)) {
        return QStringLiteral("a window of %1 x %2 stands in front of the start dialog")
            .arg(dialog.frame.width())
            .arg(dialog.frame.height());
    }
    const QString name = windowName(dialog.id);
    if (caption == DialogCaption::empty && !name.isEmpty()) {
        return QStringLiteral("the start dialog is captioned \"%1\"").arg(name);
    }
    dialog_ = dialog.id;
    return {};
}

QString WindowsGame::playFromDialog(int deadlineMs, DialogCaption caption) {
    // A test may have called waitForDialog() itself to look at the dialog first; it is then not
    // awaited again, and `caption` is not looked at here.
    if (dialog_ == 0) {
        const QString problem = waitForDialog(deadlineMs, caption);
        if (!problem.isEmpty()) {
            return problem;
        }
    }
    if (!click(dialog_, facileInDialog.x(), facileInDialog.y())) {
        return QStringLiteral("could not click \"Facile\"");
    }
    // The click on "Jouer" is sent while the screen is read: xdotool takes tens of milliseconds to
    // start and to end, so the click's moment is when the dialog, hidden by the click, leaves the
    // screen.
    QProcess jouer;
    jouer.setProcessChannelMode(QProcess::ForwardedChannels);
    jouerSentMs_ = elapsedMs();
    jouer.start(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(dialog_),
                 QString::number(jouerInDialog.x()), QString::number(jouerInDialog.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
    // Read every millisecond, since the moment of the click is known no more finely than this
    // interval.
    const bool hidden = waitServing([&] { return !XServer().viewable(dialog_); }, deadlineMs, 1);
    // Taken before waiting for xdotool to end, so that its closing time is not counted.
    jouerClickedMs_ = elapsedMs();
    // Events were served meanwhile: xdotool may have been seen to end already.
    if ((jouer.state() != QProcess::NotRunning && !jouer.waitForFinished(deadlineMs)) ||
        jouer.exitStatus() != QProcess::NormalExit || jouer.exitCode() != 0) {
        return QStringLiteral("could not click \"Jouer\"");
    }
    // Looked at after xdotool's own result, so that a click that was never made is reported as
    // that and not as a dialog that ignored it.
    if (!hidden) {
        return QStringLiteral("the start dialog stayed on screen after \"Jouer\"");
    }
    QList<ShownWindow> windows;
    if (!waitServing(
            [&] {
                windows = shownWindows();
                // While both windows show, or neither does, the wait goes on: the main window must
                // be alone.
                return windows.size() == 1 && windows.front().id != dialog_;
            },
            // Read often: the time the main window takes is measured by it.
            deadlineMs, 2)) {
        return QStringLiteral("the main window did not replace the start dialog");
    }
    mainShownMs_ = elapsedMs();
    main_ = windows.front().id;
    const QRect frame = windows.front().frame;
    // What the window has above its 560 client rows is the menu bar: a height of 580 gives 20.
    // Only 11 to 59 is accepted, and with it the width must be exactly 1094, because every later
    // reading of the notebook is shifted by this height.
    menuHeight_ = frame.height() - mainClientSize.height();
    if (frame.width() != mainClientSize.width() || menuHeight_ <= 10 || menuHeight_ >= 60) {
        return QStringLiteral("the main window is %1 x %2").arg(frame.width()).arg(frame.height());
    }
    return {};
}

bool WindowsGame::type(const std::string& keys) {
    QStringList names;
    for (char key : keys) {
        // Each character becomes a key name of its own: "mot" is pressed as "m", "o", "t".
        names << QString(QChar::fromLatin1(key));
    }
    return press(names);
}

bool WindowsGame::press(const QStringList& names, int delayMs) {
    // With nothing to press, it succeeds without sending anything.
    return names.isEmpty() || testkit::keys(main_, names, delayMs);
}

// Needs playFromDialog() to have succeeded, which sets main_ and menuHeight_. Under a menu of 20,
// the canvas pixel (305, 390) is read at (305, 390 + 56 + 20) = (305, 466) of the window. A failed
// grab gives an invalid colour.
QColor WindowsGame::notebookPixel(QPoint at) const {
    const QImage pixel =
        grab(main_, QRect(notebookArea().topLeft() + at + QPoint(0, menuHeight_), QSize(1, 1)));
    return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
}

QImage WindowsGame::notebook() const {
    const QImage shot = grab(main_);
    if (shot.isNull()) {
        return {};
    }
    // The area fits the window exactly in height: 56 + 504 rows plus the menu make the frame's
    // height that playFromDialog() worked from.
    return shot.copy(notebookArea().translated(0, menuHeight_));
}

bool WindowsGame::stop(int deadlineMs) {
    if (process_.state() == QProcess::NotRunning) {
        return true;
    }
    // This ends the whole prefix, so any other program running on the same desktop goes with the
    // game.
    const bool ended = desktop_.endWine(deadlineMs);
    // Wine's end should take the process along; if it outlasts the deadline it is killed, and the
    // result is false even when endWine() succeeded.
    if (!process_.waitForFinished(deadlineMs)) {
        process_.kill();
        process_.waitForFinished();
        return false;
    }
    return ended;
}

} // namespace gorlo::testkit
