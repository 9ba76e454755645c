// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A French player's keys natively on Wayland: a headless sway of the test's own, a virtual keyboard
// with the French layout, the game on Qt's Wayland plugin in a French locale. Each row is played by a
// game of its own: typed first into the start dialog's name field, whose text (read from the Wayland
// clipboard) says what the desktop gives, then into the game, whose notebook says which letter
// counted.

#include "clients/sway/sway_session.h"
#include "clients/sway/wayland_keyboard.h"
#include "support/keyboard/french_key_checks.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <functional>

using namespace gorlo;

namespace {

constexpr int deadlineMs = 30000;
constexpr int clientHeight = 560, notebookTop = 56;
// Linux input codes, the X key codes less 8.
constexpr int xToLinux = 8;
constexpr std::uint32_t keyTab = 15, keySpace = 57, keyLeftShift = 42, keyLeftCtrl = 29;
constexpr std::uint32_t keyQ = 16, keyC = 46; // "a" and "c" on a French keyboard
// The modifiers the French keymap gives the held keys: Shift, Control, AltGr's level three (Mod5).
constexpr std::uint32_t shiftMask = 0x1, controlMask = 0x4, levelThreeMask = 0x80;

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

// A screenshot kept for the one who reads a failure.
QString keepShot(const QImage& shot) {
    const QString path = QDir::temp().filePath("gorlo-dead-keys-wayland.png");
    shot.save(path);
    return path;
}

bool dark(QColor c) {
    return c.red() < 80 && c.green() < 80 && c.blue() < 80;
}

} // namespace

class DeadKeysWaylandTest : public QObject {
    Q_OBJECT

    testkit::SwaySession sway_;
    testkit::WaylandKeyboard keyboard_;
    QList<testkit::SeenRow> seen_;

    bool type(const QList<testkit::Press>& presses) {
        for (const testkit::Press& p : presses) {
            const std::uint32_t code = std::uint32_t(p.code - xToLinux);
            const bool sent =
                p.held == 0
                    ? keyboard_.tap(code)
                    : keyboard_.tapWith(std::uint32_t(p.held - xToLinux),
                                        p.held == testkit::xkey::shift ? shiftMask : levelThreeMask, code);
            if (!sent) {
                return false;
            }
        }
        return true;
    }

    QString clipboard() {
        QString text;
        waitFor(
            [&] {
                const auto pasted = sway_.run("wl-paste", {"--no-newline"});
                text = pasted ? QString::fromUtf8(*pasted) : QString();
                return pasted.has_value();
            },
            5000);
        return text;
    }

    testkit::SeenRow playRow(const testkit::FrenchKeys& row) {
        testkit::SeenRow seen;
        QProcess game;
        QProcessEnvironment environment = sway_.clientEnvironment();
        environment.insert("LC_ALL", "fr_FR.UTF-8");
        environment.insert("PULSE_SERVER", "unix:/nonexistent/gorlo-no-sound");
        game.setProcessEnvironment(environment);
        game.setStandardOutputFile(QProcess::nullDevice());
        game.start(GORLO_UNDER_TEST, {"--word", testkit::rowWord});
        auto fail = [&](const QString& problem) {
            seen.problem = problem;
            game.kill();
            game.waitForFinished();
            return seen;
        };
        if (!game.waitForStarted() || !waitFor([&] { return sway_.view(game.processId()).has_value(); })) {
            return fail("the start dialog did not come up");
        }
        // A new client loses the first key it gets; a lone Shift is lost harmlessly.
        if (!keyboard_.tap(keyLeftShift) || !type(row.presses) ||
            !keyboard_.tapWith(keyLeftCtrl, controlMask, keyQ) ||
            !keyboard_.tapWith(keyLeftCtrl, controlMask, keyC)) {
            return fail("keys not sent to the name field");
        }
        seen.field = clipboard();
        // Tab to the level buttons, Tab to "Jouer", Space presses it.
        for (const std::uint32_t key : {keyTab, keyTab, keySpace}) {
            if (!keyboard_.tap(key)) {
                return fail("keys not sent to the start dialog");
            }
        }
        std::optional<QJsonObject> main;
        if (!waitFor(
                [&] { return (main = sway_.view(game.processId(), QStringLiteral("GORLO"))).has_value(); })) {
            return fail("\"Jouer\" did not bring up the main window");
        }
        // sway may frame the window after it first shows it: the notebook is found again on each look.
        QPoint notebook;
        QImage shot;
        // A look counts only if the window stood still around the screenshot and the notebook shows
        // white where nothing is ever drawn: sway's dark background must never pass for ink.
        auto look = [&] {
            const auto before = sway_.view(game.processId(), QStringLiteral("GORLO"));
            shot = sway_.screen();
            const auto after = sway_.view(game.processId(), QStringLiteral("GORLO"));
            if (!before || !after || before->value("rect") != after->value("rect") ||
                before->value("window_rect") != after->value("window_rect")) {
                shot = QImage();
                return;
            }
            notebook = testkit::belowMenuBar(*after, clientHeight) + QPoint(0, notebookTop);
            const QPoint blank = notebook + QPoint(1050, 250);
            if (!shot.rect().contains(blank) || shot.pixelColor(blank) != QColor(Qt::white)) {
                shot = QImage();
            }
        };
        auto inked = [&](QRect area) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QPoint at = notebook + QPoint(x, y);
                    if (shot.rect().contains(at) && dark(shot.pixelColor(at))) {
                        return true;
                    }
                }
            }
            return false;
        };
        // Letters count once the game has opened: its last dash is drawn.
        const QRect lastDash(700 + 10, 482, 40, 14);
        if (!waitFor([&] {
                look();
                return inked(lastDash);
            })) {
            return fail("the game's dashes were not drawn");
        }
        if (!type(row.presses) || !keyboard_.tap(std::uint32_t(testkit::xkey::s - xToLinux))) {
            return fail("keys not sent to the game");
        }
        if (!waitFor([&] {
                look();
                return inked(testkit::letterCell(testkit::sentinelCell));
            })) {
            return fail("the S typed after the row was never written (screen kept in " + keepShot(shot) +
                        ")");
        }
        seen.counted = testkit::countOnNotebook(inked);
        game.kill();
        game.waitForFinished();
        return seen;
    }

  private slots:
    void initTestCase() {
        const QString problem = sway_.start(deadlineMs);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QString keyboard = keyboard_.connect(sway_.socket(), QStringLiteral("fr"));
        QVERIFY2(keyboard.isEmpty(), qPrintable(keyboard));
        // A row that could not be played says what broke; the rows after it would wait for the same.
        for (const auto& row : testkit::frenchKeyRows()) {
            seen_ << playRow(row);
            if (!seen_.back().problem.isEmpty()) {
                break;
            }
        }
    }

    // What the name field shows here, beside what a French X11 desktop shows.
    void nameFieldShowsWhatTheFrenchDesktopGives_data() { testkit::addFrenchKeyRows(); }
    void nameFieldShowsWhatTheFrenchDesktopGives() {
        QFETCH(int, row);
        testkit::verifyNameField(seen_, row);
    }

    void gameCountsTheLettersTheNameFieldShows_data() { testkit::addFrenchKeyRows(); }
    void gameCountsTheLettersTheNameFieldShows() {
        QFETCH(int, row);
        testkit::verifyGameCount(seen_, row);
    }
};

QTEST_GUILESS_MAIN(DeadKeysWaylandTest)
#include "tst_dead_keys_wayland.moc"
