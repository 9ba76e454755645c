// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A French player's keys on X11: openbox on the test's own display, the keyboard set to the French
// layout, keys sent by their key codes through XTest, the game in a French locale with Qt's own compose
// support (or, with GORLO_INPUT_METHOD=ibus, with an IBus of the test's own). Each row is typed first into
// the start dialog's name field, whose text says what the desktop gives, then into a fresh game, whose
// notebook says which letter counted: dead keys compose for the game as for the text field, and only the
// Latin letters among what comes out count.

#include "support/game_session/game_session.h"
#include "support/game_session/x_window_probe.h"
#include "support/keyboard/french_key_checks.h"
#include "support/x_window/x_desktop.h"
#include "support/x_window/x_window_driver.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace gorlo;

namespace {

constexpr int deadlineMs = 15000;
constexpr int sentinelKey = testkit::xkey::s;
// What a clipboard holds before the name field's text is copied into it.
const QString nothingCopied = QStringLiteral("<nothing copied>");

} // namespace

class DeadKeysX11Test : public QObject {
    Q_OBJECT

    QProcess openbox_;
    QProcess ibus_;
    QTemporaryDir ibusHome_;
    testkit::GameSession game_;
    testkit::XServer x_;
    QList<testkit::SeenRow> seen_;

    bool settle(quint32 window) {
        return testkit::ping(window, deadlineMs) >= 0 && testkit::ping(window, deadlineMs) >= 0;
    }

    bool inked(const QImage& shot, QRect area) {
        return game_.anyDark(shot, area.left(), area.top(), area.right(), area.bottom());
    }

    QString fieldText(quint32 dialog, const QList<testkit::Press>& presses) {
        QGuiApplication::clipboard()->setText(nothingCopied);
        const QStringList keys = QStringList{"ctrl+a", "BackSpace"} + testkit::xdotoolKeys(presses) +
                                 QStringList{"ctrl+a", "ctrl+c"};
        if (!testkit::keys(dialog, keys) || !settle(dialog)) {
            return QStringLiteral("<keys not sent>");
        }
        // The clipboard changes hands through X events, which only this program's event loop reads.
        QString text = nothingCopied;
        QDeadlineTimer deadline(2000);
        while (text == nothingCopied && !deadline.hasExpired()) {
            QTest::qWait(20);
            text = QGuiApplication::clipboard()->text();
        }
        return text == nothingCopied ? QString() : text;
    }

    // The row typed into the game under way; what the notebook shows it counted.
    testkit::SeenRow playRow(const testkit::FrenchKeys& row) {
        testkit::SeenRow seen;
        const quint32 main = game_.mainWindow();
        if (!testkit::keys(main,
                           testkit::xdotoolKeys(row.presses) + QStringList{QString::number(sentinelKey)})) {
            seen.problem = QStringLiteral("keys not sent");
            return seen;
        }
        QImage shot;
        if (!testkit::waitFor(
                [&] { return inked(shot = game_.grab(), testkit::letterCell(testkit::sentinelCell)); },
                deadlineMs)) {
            seen.problem = QStringLiteral("the S typed after the row was never written");
            return seen;
        }
        seen.counted = testkit::countOnNotebook([&](QRect area) { return inked(shot, area); });
        return seen;
    }

    // A new game from the menu, "Option", "Nouveau jeu"; its wipe has reached the last cell.
    bool newGame() {
        const quint32 main = game_.mainWindow();
        return testkit::keys(main, {"alt", "Right", "Down", "Return"}, 80) &&
               testkit::waitFor(
                   [&] { return !inked(game_.grab(), testkit::letterCell(testkit::sentinelCell)); },
                   deadlineMs);
    }

    void runSession() {
        const auto& rows = testkit::frenchKeyRows();
        QList<quint32> windows;
        if (!testkit::waitFor(
                [&] { return (windows = testkit::visibleWindows(game_.process().processId())).size() == 1; },
                deadlineMs)) {
            return;
        }
        for (const auto& row : rows) {
            seen_ << testkit::SeenRow{fieldText(windows.front(), row.presses), {}, {}};
        }
        const QString problem = game_.playFromDialog(deadlineMs);
        if (!problem.isEmpty()) {
            for (testkit::SeenRow& seen : seen_) {
                seen.problem = problem;
            }
            return;
        }
        // The first game opens on the timer's first tick; keys typed before it would find no game.
        if (!testkit::waitFor([&] { return game_.gallowsStarted(game_.grab()); }, deadlineMs)) {
            seen_.front().problem = QStringLiteral("the first game did not start");
            return;
        }
        for (int i = 0; i < rows.size(); ++i) {
            if (i > 0 && !newGame()) {
                seen_[i].problem = QStringLiteral("\"Nouveau jeu\" did not wipe the notebook");
                return;
            }
            const testkit::SeenRow played = playRow(rows[i]);
            seen_[i].counted = played.counted;
            seen_[i].problem = played.problem;
        }
    }

    // An IBus daemon of the test's own, in a home of its own, with the French keyboard's engine, whose
    // own compose table turns dead keys into text; what went wrong, if anything.
    QString startIbus() {
        if (QStandardPaths::findExecutable("ibus-daemon").isEmpty()) {
            return QStringLiteral("ibus-daemon is not installed");
        }
        if (!ibusHome_.isValid()) {
            return QStringLiteral("no home for it");
        }
        qputenv("HOME", QFile::encodeName(ibusHome_.path()));
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CACHE_HOME");
        ibus_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ibus_.setStandardOutputFile(QProcess::nullDevice());
        ibus_.start("ibus-daemon", {"--panel=disable", "--emoji-extension=disable", "--config=disable"});
        if (!ibus_.waitForStarted()) {
            return QStringLiteral("ibus-daemon did not start");
        }
        QString address;
        testkit::waitFor(
            [&] {
                QProcess ask;
                ask.start("ibus", {"address"});
                ask.waitForFinished(5000);
                address = QString::fromLocal8Bit(ask.readAllStandardOutput()).trimmed();
                return address.startsWith("unix:") || ibus_.state() != QProcess::Running;
            },
            deadlineMs);
        if (!address.startsWith("unix:")) {
            return QStringLiteral("ibus-daemon gave no address");
        }
        qputenv("IBUS_ADDRESS", address.toLocal8Bit());
        if (QProcess::execute("ibus", {"engine", "xkb:fr::fra"}) != 0) {
            return QStringLiteral("IBus has no French keyboard engine");
        }
        return {};
    }

  private slots:
    void initTestCase() {
        QVERIFY2(QProcess::execute("setxkbmap", {"fr"}) == 0, "setxkbmap could not set the French layout");
        QString why;
        QVERIFY2(testkit::startOpenbox(openbox_, deadlineMs, &why), qPrintable(why));
        // The game's own environment: a French player's locale, which picks the compose table, and
        // Qt's own compose support, as on any X11 desktop without an input method; or IBus, as GNOME
        // starts it for every session.
        qputenv("LC_ALL", "fr_FR.UTF-8");
        if (qEnvironmentVariable("GORLO_INPUT_METHOD") == "ibus") {
            const QString problem = startIbus();
            if (!problem.isEmpty()) {
                QSKIP(qPrintable("IBus cannot run here: " + problem));
            }
            qputenv("QT_IM_MODULE", "ibus");
        } else {
            qputenv("QT_IM_MODULE", "compose");
        }
        QStringList words;
        for (int i = 0; i < testkit::frenchKeyRows().size(); ++i) {
            words << testkit::rowWord;
        }
        QVERIFY(game_.start(words));
        runSession();
    }

    void cleanupTestCase() {
        if (game_.mainWindow() != 0) {
            QVERIFY(game_.closeAndWait(deadlineMs));
            QCOMPARE(game_.process().exitCode(), 0);
        }
        openbox_.terminate();
        openbox_.waitForFinished();
        if (ibus_.state() != QProcess::NotRunning) {
            QProcess::execute("ibus", {"exit"});
            if (!ibus_.waitForFinished(5000)) {
                ibus_.kill();
                ibus_.waitForFinished();
            }
        }
    }

    // The desktop is the one the rows were written for: a French layout that composes dead keys.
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

QTEST_MAIN(DeadKeysX11Test)
#include "tst_dead_keys_x11.moc"
