// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A French player's keys on Windows, under Wine: the X server's keyboard set to the French layout
// (Wine's keyboard follows it), keys sent by their key codes through XTest, Wine in a French locale.
// Each row is typed first into the start dialog's name field, whose text is copied and read from the X
// clipboard Wine hands it on to, then into a fresh game, whose notebook says which letter counted. Wine
// composes dead keys through the X server's compose table, so what a row gives is the text a French X11
// desktop gives (a Windows EDIT control under the same Wine shows exactly that): the game must take the
// Latin letters of it and nothing else.
//
// Environment: GORLO_WINDOWS_GAME, the game as the tests start it (.exe); GORLO_FIRST_DISPLAY, the
// first X display number to try.

#include "clients/wine/driver/wine_desktop.h"
#include "support/keyboard/french_key_checks.h"
#include "support/x_window/x_window_driver.h"

#include <QProcess>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <ranges>

using namespace gorlo;

namespace {

// A fresh prefix starts the game in about ten seconds; a busy machine may take several times that.
constexpr int startDeadlineMs = 90'000;
constexpr int deadlineMs = 30'000;
// Wine hands a copied text on to the X clipboard a moment after the copy.
constexpr int copyDeadlineMs = 5'000;
constexpr int sentinelKey = testkit::xkey::s;
// The last of the word's six dashes: once it is drawn, the game takes letters.
constexpr QRect lastDash(700 + 10, 482, 40, 14);
// What the clipboard holds before the name field's text is copied: a field left empty copies nothing.
const QString marker = QStringLiteral("x");

// The clipboard's text as the X server hands it out, once `until` holds of it or the deadline passes.
QString clipboard(const std::function<bool(const QString&)>& until) {
    QString text;
    testkit::waitServing(
        [&] {
            text = testkit::selectionText("CLIPBOARD", 1000).value_or(QString());
            return until(text);
        },
        copyDeadlineMs);
    return text;
}

} // namespace

class WindowsDeadKeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::WineDesktop> desktop_;
    std::unique_ptr<testkit::WindowsGame> game_;
    QList<testkit::SeenRow> seen_;

    bool notebookShows(QRect area, bool ink, int deadline = deadlineMs) {
        return testkit::waitServing([&] { return testkit::anyDark(game_->notebook(), area) == ink; },
                                    deadline);
    }

    // What the name field shows for the keys, copied to the clipboard over the marker.
    QString fieldText(const QList<testkit::Press>& presses) {
        const quint32 dialog = game_->dialog();
        if (!testkit::keys(dialog, {"ctrl+a", "BackSpace", marker, "ctrl+a", "ctrl+c"})) {
            return QStringLiteral("<keys not sent>");
        }
        if (clipboard([](const QString& copied) { return copied == marker; }) != marker) {
            return QStringLiteral("<the marker never reached the clipboard>");
        }
        if (!testkit::keys(dialog, QStringList{"BackSpace"} + testkit::xdotoolKeys(presses) +
                                       QStringList{"ctrl+a", "ctrl+c"})) {
            return QStringLiteral("<keys not sent>");
        }
        const QString text =
            clipboard([](const QString& copied) { return !copied.isEmpty() && copied != marker; });
        return text == marker ? QStringLiteral("") : text;
    }

    // The row typed into the game under way; what the notebook shows it counted.
    testkit::SeenRow playRow(const testkit::FrenchKeys& row) {
        testkit::SeenRow seen;
        if (!game_->press(testkit::xdotoolKeys(row.presses) + QStringList{QString::number(sentinelKey)})) {
            seen.problem = QStringLiteral("keys not sent");
            return seen;
        }
        QImage shot;
        if (!testkit::waitServing(
                [&] {
                    return testkit::anyDark(shot = game_->notebook(),
                                            testkit::letterCell(testkit::sentinelCell));
                },
                deadlineMs)) {
            seen.problem = QStringLiteral("the S typed after the row was never written");
            return seen;
        }
        seen.counted = testkit::countOnNotebook([&](QRect area) { return testkit::anyDark(shot, area); });
        return seen;
    }

    // A new game from the menu, "Option", "Nouveau jeu": the notebook wiped, the dashes drawn again.
    bool newGame() {
        return game_->press({"alt", "Right", "Down", "Return"}, 80) &&
               notebookShows(testkit::letterCell(testkit::sentinelCell), false) &&
               notebookShows(lastDash, true);
    }

    void runSession() {
        const auto& rows = testkit::frenchKeyRows();
        const QString dialog = game_->waitForDialog(startDeadlineMs);
        if (!dialog.isEmpty()) {
            for (int i = 0; i < rows.size(); ++i) {
                seen_ << testkit::SeenRow{{}, {}, dialog};
            }
            return;
        }
        for (const auto& row : rows) {
            seen_ << testkit::SeenRow{fieldText(row.presses), {}, {}};
        }
        const QString problem = game_->playFromDialog(deadlineMs);
        if (!problem.isEmpty()) {
            for (testkit::SeenRow& seen : seen_) {
                seen.problem = problem;
            }
            return;
        }
        // The first game opens on the timer's first tick; keys typed before it would find no game.
        if (!notebookShows(lastDash, true, startDeadlineMs)) {
            seen_.front().problem = QStringLiteral("the first game did not start");
            return;
        }
        for (int i = 0; i < rows.size(); ++i) {
            if (i > 0 && !newGame()) {
                seen_[i].problem = QStringLiteral("\"Nouveau jeu\" did not draw a new game");
                return;
            }
            const testkit::SeenRow played = playRow(rows[i]);
            seen_[i].counted = played.counted;
            seen_[i].problem = played.problem;
        }
    }

  private slots:
    void initTestCase() {
        // A French player's Windows: its locale, and the X server's French layout, which Wine's keyboard
        // follows.
        qputenv("LC_ALL", "fr_FR.UTF-8");
        desktop_ = std::make_unique<testkit::WineDesktop>();
        QString why;
        QVERIFY2(desktop_->start(&why), qPrintable(why));
        QVERIFY2(QProcess::execute("setxkbmap", {"fr"}) == 0, "setxkbmap could not set the French layout");
        QStringList words;
        for (int i = 0; i < testkit::frenchKeyRows().size(); ++i) {
            words << testkit::rowWord;
        }
        game_ = std::make_unique<testkit::WindowsGame>(*desktop_);
        QVERIFY(game_->start(qEnvironmentVariable("GORLO_WINDOWS_GAME"), words));
        runSession();
    }

    void cleanupTestCase() {
        if (game_) {
            QVERIFY(game_->stop(30000));
        }
        game_.reset();
        desktop_.reset();
    }

    // Wine composes dead keys through the X server's compose table: a Windows text field (an EDIT
    // control) under the same Wine shows what a text field of a French X11 desktop shows, every row of
    // it. Qt's text fields under Wine 8 do so for the first composition only: every later one gives
    // them the first composed text again ("^ z" shows "ê" after "^ e"), which is Wine's input method,
    // not the game's. Those rows are told as expected failures; should Wine mend it, they fail loudly.
    void nameFieldShowsWhatTheFrenchDesktopGives_data() { testkit::addFrenchKeyRows(); }
    void nameFieldShowsWhatTheFrenchDesktopGives() {
        QFETCH(int, row);
        QVERIFY2(row < seen_.size(), "the session never got this far");
        const testkit::SeenRow& seen = seen_[row];
        QVERIFY2(!seen.field.isNull() || seen.problem.isEmpty(), qPrintable(seen.problem));
        const QString expected = QString::fromUtf8(testkit::frenchKeyRows()[row].textFieldShows);
        const QString first = firstComposition();
        if (composesAfterTheFirst(row) && first + expected.mid(1) != expected) {
            QEXPECT_FAIL("", "Wine gives Qt's text fields the first composed text again", Continue);
        }
        QCOMPARE(seen.field, expected);
    }

    // The game takes the Latin letters of what Wine composes, as the Windows text field shows it.
    void gameCountsTheLettersWineComposes_data() { testkit::addFrenchKeyRows(); }
    void gameCountsTheLettersWineComposes() {
        QFETCH(int, row);
        QVERIFY2(row < seen_.size(), "the session never got this far");
        const testkit::SeenRow& seen = seen_[row];
        QVERIFY2(seen.problem.isEmpty(), qPrintable(seen.problem));
        QVERIFY2(!seen.counted.isEmpty(), "the session never got this far");
        const auto& keys = testkit::frenchKeyRows()[row];
        qInfo("%s: Wine composes \"%s\", the name field shows \"%s\"; the game took %s", keys.name,
              keys.textFieldShows, qPrintable(seen.field), qPrintable(seen.counted));
        QCOMPARE(seen.counted, testkit::expectedCount(QString::fromUtf8(keys.textFieldShows)));
    }

  private:
    static bool composes(int row) {
        const auto& presses = testkit::frenchKeyRows()[row].presses;
        return std::ranges::any_of(
            presses, [](const testkit::Press& p) { return p.code == testkit::xkey::deadCircumflex; });
    }
    static bool composesAfterTheFirst(int row) {
        return composes(row) && std::ranges::any_of(std::views::iota(0, row), composes);
    }
    // What the name field showed for the first row with a dead key.
    QString firstComposition() const {
        for (int row = 0; row < seen_.size(); ++row) {
            if (composes(row)) {
                return seen_[row].field;
            }
        }
        return {};
    }
};

QTEST_GUILESS_MAIN(WindowsDeadKeysTest)
#include "tst_windows_dead_keys.moc"
