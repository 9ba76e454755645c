// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows game's first moments under Wine, read off the screen: from the click on "Jouer" to the
// main window, to the opening's first stroke (due on the timer's first tick, a second after the
// click) and to its last one (due when the opening's pauses have passed); then the same opening after
// F2, due at once. A game that starts late, or draws its opening faster or slower than its pauses,
// fails. Played twice: on a bare display first, then with a window manager, as every player has.
//
// Environment: GORLO_WINDOWS_GAME, the game as the tests start it (.exe); GORLO_FIRST_DISPLAY, the
// first X display number to try. With GORLO_WINDOWS_FLOOR, the bare Qt program of the game's shape
// (bench/floor, its .exe) is measured first in the same prefix, for comparison.

#include "clients/wine/driver/wine_desktop.h"
#include "support/core_kit/core_game.h"
#include "support/x_window/x_window_driver.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace gorlo::testkit;

namespace {

// A fresh prefix starts the game in about ten seconds; a busy machine may take several times that.
constexpr int startDeadlineMs = 90'000;
constexpr int drawDeadlineMs = 30'000;
// How often the screen is read while a moment is awaited.
constexpr int readEveryMs = 2;
// The game's timer: its first tick starts the first game.
constexpr double tickMs = 1000;
// What the game must keep to, as the issue that asked for this test set it.
constexpr double lateStartMs = 100;
constexpr double fastestPace = 0.97, slowestPace = 1.10;

// The opening as the core draws it on MOT (and SEC, of the same length): where its first and last
// strokes land, and the pauses before the last.
struct Opening {
    QPoint firstStroke, lastStroke;
    double pausesMs = 0;
};

Opening opening() {
    gorlo::Pen pen;
    startedGame({u"MOT"}, &pen);
    Opening o;
    bool first = true;
    double pauses = 0;
    for (const gorlo::PenOp& op : pen.script()) {
        if (op.kind == gorlo::OpKind::Pause) {
            pauses += op.x;
        } else if (op.kind == gorlo::OpKind::Line) {
            if (first) {
                o.firstStroke = QPoint(op.x, op.y);
                first = false;
            }
            o.lastStroke = QPoint(op.x, op.y);
            o.pausesMs = pauses;
        }
    }
    return o;
}

// The first letter found, M, and the banner's last stroke, the end of "!": dark and red once the
// first game is won. A corner of the notebook that no drawing reaches: white once the window is
// painted, black before (an X window shows black until its first paint).
constexpr QPoint letterM(305, 390), bannerEnd(850, 270), blankCorner(1080, 10);

// Waits, reading the screen often, until `condition` holds; the test clock's time then, or -1.
double whenSeen(WindowsGame& game, const std::function<bool()>& condition) {
    return waitServing(condition, drawDeadlineMs, readEveryMs) ? game.elapsedMs() : -1;
}

struct Moments {
    // After the click on "Jouer" was sent: the dialog left the screen, the main window came.
    double clickTakenMs = -1;
    double mainWindowMs = -1;
    double firstStrokeMs = -1, lastStrokeMs = -1;
};

void report(const char* what, const Moments& m, double dueFirstMs, double pausesMs) {
    qInfo("%s: dialog gone %.0f ms, main window %.0f ms, first stroke %.0f ms (due %.0f), "
          "last stroke %.0f ms (due %.0f); "
          "drawing from first to last stroke %.3f of its pauses, from the tick %.3f",
          what, m.clickTakenMs, m.mainWindowMs, m.firstStrokeMs, dueFirstMs, m.lastStrokeMs,
          dueFirstMs + pausesMs, (m.lastStrokeMs - m.firstStrokeMs) / pausesMs,
          (m.lastStrokeMs - dueFirstMs) / pausesMs);
}

} // namespace

class WindowsOpeningTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WineDesktop> desktop_;
    bool windowManagerStarted_ = false;

    // The bare program, for comparison: its dialog, then its main window and one stroke on its
    // canvas a second after "Jouer". Nothing is asserted of it.
    void measureFloor(const QString& floor) {
        WindowsGame bare(*desktop_);
        QVERIFY(bare.start(floor, {}));
        const QString problem = bare.playFromDialog(startDeadlineMs, DialogCaption::any);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        Moments m;
        m.clickTakenMs = bare.jouerClickedMs() - bare.jouerSentMs();
        m.mainWindowMs = bare.mainShownMs() - bare.jouerSentMs();
        m.firstStrokeMs = whenSeen(bare,
                                   [&] {
                                       return dark(bare.notebookPixel({150, 245}));
                                   }) -
                          bare.jouerSentMs();
        qInfo("bare Qt program: dialog gone %.0f ms, main window %.0f ms, its stroke %.0f ms (due %.0f)",
              m.clickTakenMs, m.mainWindowMs, m.firstStrokeMs, tickMs);
        QVERIFY(bare.stop(30000));
    }

  private slots:
    void initTestCase() {
        desktop_ = std::make_unique<WineDesktop>();
        QString why;
        QVERIFY2(desktop_->start(&why), qPrintable(why));
    }

    void firstGameThenAfterF2_data() {
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("no window manager") << false;
        QTest::newRow("openbox") << true;
    }

    void firstGameThenAfterF2() {
        QFETCH(bool, windowManager);
        if (windowManager && !windowManagerStarted_) {
            QString why;
            QVERIFY2(desktop_->useWindowManager(&why), qPrintable(why));
            windowManagerStarted_ = true;
        }
        const QString floor = qEnvironmentVariable("GORLO_WINDOWS_FLOOR");
        if (!floor.isEmpty()) {
            measureFloor(floor);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        const Opening o = opening();
        QVERIFY(o.pausesMs > 0);
        WindowsGame game(*desktop_);
        QVERIFY(game.start(qEnvironmentVariable("GORLO_WINDOWS_GAME"), {"MOT", "SEC"}));
        const QString problem = game.playFromDialog(startDeadlineMs);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Counted from the click as sent: the few milliseconds xdotool takes to start are the game's
        // to lose.
        const double clicked = game.jouerSentMs();
        Moments first;
        first.clickTakenMs = game.jouerClickedMs() - clicked;
        first.mainWindowMs = game.mainShownMs() - clicked;
        const auto inkAt = [&](QPoint at) {
            return whiteish(game.notebookPixel(blankCorner)) && dark(game.notebookPixel(at));
        };
        first.firstStrokeMs = whenSeen(game, [&] { return inkAt(o.firstStroke); }) - clicked;
        first.lastStrokeMs = whenSeen(game, [&] { return inkAt(o.lastStroke); }) - clicked;
        report("first game", first, tickMs, o.pausesMs);

        // Won, and the banner drawn to its end: F2 starts the next game, which wipes the notebook
        // and draws the same opening at once.
        QVERIFY(game.type("mot"));
        QVERIFY(whenSeen(game, [&] { return reddish(game.notebookPixel(bannerEnd)); }) >= 0);
        QVERIFY(dark(game.notebookPixel(letterM)));
        QVERIFY(game.press({QStringLiteral("F2")}));
        const double pressed = game.elapsedMs();
        Moments again;
        // The wipe and the first stroke come on screen together.
        again.firstStrokeMs = whenSeen(game, [&] { return whiteish(game.notebookPixel(letterM)); }) - pressed;
        again.lastStrokeMs = whenSeen(game, [&] { return inkAt(o.lastStroke); }) - pressed;
        report("after F2", again, 0, o.pausesMs);

        QVERIFY2(first.firstStrokeMs >= 0 && first.lastStrokeMs >= 0, "the first game's opening never came");
        QVERIFY2(again.firstStrokeMs >= 0 && again.lastStrokeMs >= 0, "the second game's opening never came");
        const auto check = [&](const char* what, const Moments& m, double due) {
            QVERIFY2(m.firstStrokeMs - due <= lateStartMs,
                     qPrintable(QStringLiteral("%1: the first stroke came %2 ms after it was due")
                                    .arg(what)
                                    .arg(m.firstStrokeMs - due, 0, 'f', 0)));
            const double pace = (m.lastStrokeMs - due) / o.pausesMs;
            QVERIFY2(pace >= fastestPace && pace <= slowestPace,
                     qPrintable(
                         QStringLiteral("%1: the opening took %2 of its pauses, counted from when it was due")
                             .arg(what)
                             .arg(pace, 0, 'f', 3)));
        };
        // Without a window manager, Wine holds the program up to two seconds in hiding the start
        // dialog, waiting for a window manager to say the dialog was shown (its X11 driver's
        // wait_for_withdrawn_state times out), and the dialog stays on screen meanwhile; the bare
        // program waits as long, and no tick can come before. The first game is then due as soon as
        // Wine lets the main window up. With a window manager, it is due on the tick.
        check("first game", first, windowManager ? tickMs : std::max(tickMs, first.mainWindowMs));
        check("after F2", again, 0);
        QVERIFY(game.stop(30000));
    }

    void cleanupTestCase() { desktop_.reset(); }
};

QTEST_GUILESS_MAIN(WindowsOpeningTest)
#include "tst_windows_opening.moc"
