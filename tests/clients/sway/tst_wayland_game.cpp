// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One whole game natively on Wayland: a headless sway of the test's own, the game on Qt's Wayland
// plugin, real keys through the compositor from one long-lived virtual keyboard, and the screen read
// back with grim. sway refuses to run as root; a root test runs it as the unprivileged "nobody".

#include "clients/sway/wayland_keyboard.h"
#include "support/process/run_process.h"

#include "support/notebook_shot/notebook_shot.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

using namespace gorlo;
using namespace gorlo::testkit;

using namespace gorlo::testkit::notebook_shot;

namespace {

// Generous: a loaded machine (a sanitized build beside other tests) draws the first game slowly.
constexpr int deadlineMs = 60000;
constexpr int clientWidth = 1094, clientHeight = 560, notebookTop = 56;
// Linux input codes.
constexpr std::uint32_t keyTab = 15, keySpace = 57, keyLeftShift = 42;
constexpr std::uint32_t keyC = 46, keyH = 35, keyA = 30, keyZ = 44;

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

// The windows sway shows, from its tree.
void collectViews(const QJsonObject& node, QList<QJsonObject>& views) {
    if (node.contains("pid")) {
        views << node;
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(children).toArray()) {
            collectViews(child.toObject(), views);
        }
    }
}

} // namespace

class WaylandGameTest : public QObject {
    Q_OBJECT

    QTemporaryDir swayRuntime_;
    QTemporaryDir gameRuntime_;
    QProcess sway_;
    QProcess game_;
    QString socket_;
    QString ipc_;

    QList<QJsonObject> views() {
        const ProcessResult swaymsg = runProcess("swaymsg", {"-s", ipc_, "-r", "-t", "get_tree"}, 5000);
        if (!swaymsg.finished) {
            return {};
        }
        QList<QJsonObject> found;
        collectViews(QJsonDocument::fromJson(swaymsg.out).object(), found);
        return found;
    }

    // The game's visible window with this title (any title if none is given), if it is up.
    std::optional<QJsonObject> gameView(const std::optional<QString>& title = std::nullopt) {
        for (const QJsonObject& view : views()) {
            if (view.value("pid").toInteger() == game_.processId() && view.value("visible").toBool() &&
                (!title || view.value("name").toString() == *title)) {
                return view;
            }
        }
        return std::nullopt;
    }

    // The screen as the compositor shows it.
    QImage screen() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("WAYLAND_DISPLAY", socket_);
        const ProcessResult grim = runProcess("grim", {"-t", "ppm", "-"}, 10000, environment);
        if (!grim.finished) {
            return {};
        }
        return QImage::fromData(grim.out, "PPM").convertToFormat(QImage::Format_RGB32);
    }

    // Dark pixels in a rectangle of the notebook, given the notebook's place on the screen.

  private slots:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable("sway").isEmpty(), "sway is not installed");
        QVERIFY2(!QStandardPaths::findExecutable("grim").isEmpty(), "grim is not installed");
        QVERIFY(swayRuntime_.isValid() && gameRuntime_.isValid());
        QFile config(swayRuntime_.filePath("sway.conf"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("xwayland disable\noutput * resolution 1600x1000\n");
        config.close();

        QStringList command{"sway", "-c", config.fileName()};
        ::chmod(QFile::encodeName(swayRuntime_.path()).constData(), 0700);
        ::chmod(QFile::encodeName(gameRuntime_.path()).constData(), 0700);
        ::chmod(QFile::encodeName(config.fileName()).constData(), 0644);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            QVERIFY2(nobody, "no user \"nobody\" to run sway as");
            QCOMPARE(
                ::chown(QFile::encodeName(swayRuntime_.path()).constData(), nobody->pw_uid, nobody->pw_gid),
                0);
            command = QStringList{"setpriv", QString("--reuid=%1").arg(nobody->pw_uid),
                                  QString("--regid=%1").arg(nobody->pw_gid), "--clear-groups"} +
                      command;
        }
        QProcessEnvironment environment;
        environment.insert("PATH", qEnvironmentVariable("PATH", "/usr/bin:/bin"));
        environment.insert("HOME", swayRuntime_.path());
        environment.insert("XDG_RUNTIME_DIR", swayRuntime_.path());
        environment.insert("WLR_BACKENDS", "headless");
        environment.insert("WLR_RENDERER", "pixman");
        environment.insert("WLR_LIBINPUT_NO_DEVICES", "1");
        sway_.setProcessEnvironment(environment);
        sway_.setStandardOutputFile(QProcess::nullDevice());
        sway_.setStandardErrorFile(gameRuntime_.filePath("sway.log"));
        sway_.start(command.takeFirst(), command);
        QVERIFY2(sway_.waitForStarted(), "sway did not start");

        const QDir runtime(swayRuntime_.path());
        const bool up = waitFor([&] {
            const QStringList sockets = runtime.entryList({"wayland-*"}, QDir::System);
            const QStringList ipc = runtime.entryList({"sway-ipc.*.sock"}, QDir::System);
            for (const QString& name : sockets) {
                if (!name.endsWith(".lock")) {
                    socket_ = runtime.filePath(name);
                }
            }
            if (!ipc.isEmpty()) {
                ipc_ = runtime.filePath(ipc.front());
            }
            return !socket_.isEmpty() && !ipc_.isEmpty() && sway_.state() == QProcess::Running;
        });
        QFile log(gameRuntime_.filePath("sway.log"));
        log.open(QIODevice::ReadOnly);
        QVERIFY2(up,
                 qPrintable("sway did not come up: " + QString::fromLocal8Bit(log.readAll().right(2000))));
    }

    void cleanupTestCase() {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished();
        }
        if (sway_.state() != QProcess::NotRunning) {
            sway_.terminate();
            if (!sway_.waitForFinished(5000)) {
                sway_.kill();
                sway_.waitForFinished();
            }
        }
    }

    void wholeGameByKeyboard() {
        WaylandKeyboard keyboard;
        const QString problem = keyboard.connect(socket_);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.insert("WAYLAND_DISPLAY", socket_);
        environment.insert("QT_QPA_PLATFORM", "wayland");
        environment.insert("XDG_RUNTIME_DIR", gameRuntime_.path());
        environment.insert("PULSE_SERVER", "unix:/nonexistent/gorlo-no-sound");
        game_.setProcessEnvironment(environment);
        game_.setProcessChannelMode(QProcess::ForwardedChannels);
        game_.start(GORLO_UNDER_TEST, {"--word", "CHAT"});
        QVERIFY(game_.waitForStarted());

        // The start dialog, untitled, has the focus; its name field holds the caret.
        std::optional<QJsonObject> dialog;
        QVERIFY2(waitFor([&] { return (dialog = gameView()).has_value(); }),
                 "the start dialog did not come up");
        // Qt lets no empty title through to the compositor; the dialog's is a blank.
        QVERIFY2(dialog->value("name").toString().trimmed().isEmpty(),
                 qPrintable(dialog->value("name").toString()));
        QVERIFY(keyboard.tap(keyLeftShift));
        // Tab to the level buttons, Tab to "Jouer", Space presses it.
        for (const std::uint32_t key : {keyTab, keyTab, keySpace}) {
            QVERIFY(keyboard.tap(key));
        }
        std::optional<QJsonObject> main;
        QVERIFY2(waitFor([&] { return (main = gameView("GORLO")).has_value(); }),
                 "\"Jouer\" did not bring up the main window");

        // The client area on the screen: the view's content, below the menu bar.
        const QJsonObject rect = main->value("rect").toObject();
        const QJsonObject content = main->value("window_rect").toObject();
        QCOMPARE(content.value("width").toInt(), clientWidth);
        const int menuHeight = content.value("height").toInt() - clientHeight;
        QVERIFY2(menuHeight > 10 && menuHeight < 60, qPrintable(QString::number(menuHeight)));
        const QPoint notebook(rect.value("x").toInt() + content.value("x").toInt(),
                              rect.value("y").toInt() + content.value("y").toInt() + menuHeight +
                                  notebookTop);

        // The first game starts on the first tick: the gallows, then the word's four dashes.
        QImage shot;
        QVERIFY2(waitFor([&] {
                     shot = screen();
                     return inkIn(shot, notebook, QRect(540, 482, 60, 14)) > 0;
                 }),
                 "the gallows and the dashes were not drawn");
        // A letter typed before the game has opened is dropped, and a letter typed again is dropped
        // too: each is typed until it shows.
        auto typeUntil = [&](std::uint32_t key, const std::function<bool(const QImage&)>& shows) {
            for (int attempt = 0; attempt < 10; ++attempt) {
                if (!keyboard.tap(key)) {
                    return false;
                }
                if (waitFor([&] { return shows(shot = screen()); }, 2000)) {
                    return true;
                }
            }
            return false;
        };
        int letter = 0;
        for (const std::uint32_t key : {keyC, keyH, keyA}) {
            ++letter;
            QVERIFY2(
                typeUntil(key, [&](const QImage& s) { return inkIn(s, notebook, letterCell(letter)) > 20; }),
                qPrintable(QString("letter %1 of CHAT was not written on its dash (screen kept in %2)")
                               .arg(letter)
                               .arg(keepShot(shot, "gorlo-wayland-game"))));
        }
        QCOMPARE(inkIn(shot, notebook, letterCell(4)), 0);
        const QRect errorRow(250, 20, 840, 90);
        const int before = inkIn(shot, notebook, errorRow);
        QVERIFY2(typeUntil(keyZ, [&](const QImage& s) { return inkIn(s, notebook, errorRow) > before + 20; }),
                 "the wrong letter Z was not written in the error row");

        // Closing the main window, as its close box does, ends the game.
        QVERIFY(runProcess("swaymsg",
                           {"-s", ipc_, QString("[pid=%1 title=\"^GORLO$\"] kill").arg(game_.processId())},
                           5000)
                    .finished);
        QVERIFY2(game_.waitForFinished(deadlineMs), "the game did not end");
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(WaylandGameTest)
#include "tst_wayland_game.moc"
