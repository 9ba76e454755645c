// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with its four companions, offscreen: the start-up flow, the timer, handlers queued
// behind animations, and a close that acts at once.

#include "core/cue_output.h"
#include "player/notebook.h"
#include "support/app_kit/test_game.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace gorlo;
using testkit::child;
using testkit::TestGame;

namespace {

// Counts how often the main window asks its sound cues to get ready for a game.
struct PreparedCues final : CueOutput {
    int prepared = 0;
    void start(Cue) override {}
    void prepare() override { ++prepared; }
};

// The windows with the start dialog passed by "Jouer", the timer's first tick still to come.
struct Started : TestGame {
    // Tests run on the manual clock unless they ask otherwise. The mid-animation close asks for
    // the real one, because it measures elapsed time.
    explicit Started(testkit::Clock clock = testkit::Clock::manual) : TestGame(clock) { start(); }
};

} // namespace

// Each test builds its own windows, so no game state carries over to the next. Most call
// Timer1Timer directly instead of waiting a second for the real tick, then let playUntilIdle
// finish what the tick started before looking at the result.
class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void looksAsTheGameWants() {
        TestGame g;
        GameWindows& w = g.w;
        QCOMPARE(w.Form1.windowTitle(), QString("GORLO"));
        QCOMPARE(w.Form1.centralWidget()->size(), QSize(1094, 560));
        // Its size is fixed when it is polished on its way to the screen.
        w.Form1.ensurePolished();
        // Equal minimum and maximum sizes are how Qt expresses a window the user cannot resize.
        QCOMPARE(w.Form1.minimumSize(), w.Form1.maximumSize());
        QCOMPARE(w.Form1.size(), w.Form1.sizeHint());
        const Qt::WindowFlags flags = w.Form1.windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.Form1.CAHIER()->geometry(), QRect(0, 56, 1092, 505));
        QVERIFY(!g.timer().isActive());
        QCOMPARE(g.timer().interval(), 1000);

        QStringList menu;
        // The menus are flattened into one list, with items indented by two spaces, so a single
        // comparison covers the texts, their order and which menu holds them. Every top-level
        // action must have a submenu, since its menu is used unchecked.
        for (QAction* top : w.Form1.menuBar()->actions()) {
            menu << top->text();
            for (QAction* item : top->menu()->actions()) {
                menu << "  " + item->text();
            }
        }
        QCOMPARE(menu, QStringList({"?", "  Aide", "  A propos", "Option", "  Nouveau jeu", "  Niveau",
                                    "  Voir les records"}));
    }

    void startDialogComesFirstAndAlone() {
        TestGame g;
        GameWindows& w = g.w;
        PreparedCues cues;
        w.Form1.setCueOutput(&cues);
        // FormShow returns with the dialog still open, which is what lets the checks below and the
        // click on Button1 run from the same function.
        w.Form1.FormShow();
        QVERIFY(w.Form5.isVisible());
        QCOMPARE(w.Form5.windowModality(), Qt::ApplicationModal);
        QVERIFY(!w.Form1.isVisible());
        QVERIFY(!g.timer().isActive());
        QCOMPARE(cues.prepared, 0);

        QTest::mouseClick(child<QWidget>(w.Form5, "Button1"), Qt::LeftButton);
        QVERIFY(!w.Form5.isVisible());
        QVERIFY(w.Form1.isVisible());
        QVERIFY(g.timer().isActive());
        QCOMPARE(cues.prepared, 1); // the sounds get ready while the first tick is a second away
        QVERIFY2(!w.Form1.CAHIER()->hasCanvas(), "nothing is drawn before the first tick");
        QVERIFY(!child<QWidget>(w.Form1, "Label3")->isVisible());
    }

    void closingTheStartDialogEndsTheProgramWithoutAGame() {
        TestGame g;
        GameWindows& w = g.w;
        w.Form1.FormShow();
        // A zero timer fires only once the event loop runs, so the close happens inside exec() and
        // can end it. Closing before exec() would request the exit too early.
        QTimer::singleShot(0, &w.Form5, &QWidget::close);
        QTimer guard;
        guard.setSingleShot(true);
        // If the close does not end the loop, the guard does after five seconds, and the code 99
        // fails the comparison with 0 instead of leaving the test hanging.
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        guard.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!w.Form1.isVisible());
        QVERIFY(!g.timer().isActive());
        QVERIFY(!w.Form1.CAHIER()->hasCanvas());
    }

    void laterClosesOfTheDialogOnlyHideIt() {
        Started s;
        s.w.Form1.Niveau1Click();
        QVERIFY(s.w.Form5.isVisible());
        s.w.Form5.close();
        QVERIFY(!s.w.Form5.isVisible());
        QVERIFY(s.w.Form1.isVisible());
        QVERIFY(s.timer().isActive());
    }

    void firstTickStartsTheGameLaterTicksNothing() {
        Started s;
        s.w.Form1.game().draw().force(u"MOT");
        // A second word is forced so that a second draw would show: if the later tick started
        // another game, mot would no longer be MOT.
        s.w.Form1.game().draw().force(u"VIE");
        s.w.Form1.Timer1Timer();
        QVERIFY(s.playUntilIdle());
        QVERIFY(s.w.Form1.CAHIER()->hasCanvas());
        QCOMPARE(s.state().mot, std::u16string(u"MOT"));
        QVERIFY(s.state().enmarche);
        QVERIFY(s.state().lancer);
        s.w.Form1.Timer1Timer();
        QVERIFY(s.playUntilIdle());
        QCOMPARE(s.state().mot, std::u16string(u"MOT"));
    }

    void keysDuringTheOpeningWaitAndThenCount() {
        Started s;
        s.w.Form1.game().draw().force(u"MOT");
        s.w.Form1.Timer1Timer();
        QVERIFY(s.w.Form1.CAHIER()->isPlaying());
        // Against MOT, z is the one error, while m and o gain a letter each. M repeats m and adds
        // to neither count, hence nberreur 1 and gains 2 once the queue has run.
        for (char key : {'z', 'm', 'M', 'o'}) {
            QTest::keyClick(&s.w.Form1, key);
        }
        QVERIFY2(s.dispatcher().waiting() >= 4, "keys wait behind the opening");
        QCOMPARE(s.state().nberreur, 0);
        QCOMPARE(s.state().gains, 0);
        QVERIFY(s.playUntilIdle());
        QCOMPARE(s.state().nberreur, 1);
        QCOMPARE(s.state().gains, 2);
    }

    void menuCommandsWaitForTheAnimation() {
        Started s;
        s.w.Form1.Timer1Timer();
        QVERIFY(s.w.Form1.CAHIER()->isPlaying());
        child<QAction>(s.w.Form1, "Apropos1")->trigger();
        QVERIFY(!s.w.Form3.isVisible());
        QVERIFY(s.playUntilIdle());
        QVERIFY(s.w.Form3.isVisible());
    }

    void levelChosenInTheDialogAppliesToTheNextDraw() {
        Started s;
        QVERIFY(s.w.Form1.game().niveaux.niveau1);
        s.w.Form1.Niveau1Click();
        testkit::levelButton(s.w.Form5, Level::difficile)->click();
        s.w.Form5.close();
        // The game started on niveau1, so finding difficile here proves that the click took effect
        // and that closing the dialog kept it.
        QCOMPARE(s.w.Form1.game().niveaux.selected(), std::optional<Level>(Level::difficile));
        s.w.Form1.Timer1Timer();
        QVERIFY(s.playUntilIdle());
        // No word is forced here, so the level shows only through the length of the word drawn.
        QVERIFY(s.state().mot.size() >= 7);
    }

    void closingTheMainWindowMidAnimationEndsAtOnce() {
        Started s(testkit::Clock::real);
        s.w.Form1.Timer1Timer(); // the gallows alone takes over two seconds
        QVERIFY(s.w.Form1.CAHIER()->isPlaying());
        QElapsedTimer clock;
        QTimer::singleShot(100, &s.w.Form1, &QWidget::close);
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
        clock.start();
        QCOMPARE(QCoreApplication::exec(), 0);
        // The close comes about 100 ms in and the gallows needs over two seconds, so a limit of
        // 1500 ms tells an immediate end from one that waited for the animation.
        QVERIFY(clock.elapsed() < 1500);
        QVERIFY(!s.w.Form1.CAHIER()->isPlaying());
        QVERIFY(!s.dispatcher().busy());
        QVERIFY(!s.timer().isActive());
    }
};

// Supplies the main() and the QApplication that the widgets, qApp and exec() above depend on.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
