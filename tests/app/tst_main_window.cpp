// The main window with its four companions, offscreen: the start-up flow, the timer, handlers queued
// behind animations, and a close that acts at once.

#include "game_windows.h"
#include "manual_clock.h"
#include "notebook.h"
#include "ui_tform1.h"
#include "ui_tform5.h"

#include <QElapsedTimer>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

using namespace gorlo;

namespace {

// Started leaves a test just past the start dialog: FormShow opens Form5, and the click on Button1
// hides it, shows Form1 and starts Timer1. A test then calls Timer1Timer itself to stand in for
// the first tick and uses playEverything to run the queued drawing to its end.
struct Started {
    GameWindows w;
    // The notebook owns the clock once setClock has taken it; this pointer only borrows it. It
    // stays null with the real clock, so playEverything may be called only on a Started built with
    // the manual one.
    ManualClock* clock = nullptr;

    explicit Started(bool manualClock = true) {
        if (manualClock) {
            auto owned = std::make_unique<ManualClock>();
            clock = owned.get();
            w.Form1.CAHIER()->setClock(std::move(owned));
        }
        w.Form1.FormShow();
        QTest::mouseClick(w.Form5.ui->Button1, Qt::LeftButton);
    }
    Dispatcher& dispatcher() { return w.Form1.dispatcher(); }
    const GameState& state() { return w.Form1.game().state(); }
    // When the clock is waiting, time jumps straight to the deadline; otherwise the event loop
    // gets a turn so that the next step can run. The guard stops after 100000 rounds, so an
    // animation that never ends cannot hang the test.
    void playEverything() {
        for (int guard = 0; guard < 100000 && dispatcher().busy(); ++guard) {
            if (clock->waiting()) {
                clock->reachDeadline();
            } else {
                QCoreApplication::processEvents();
            }
        }
        QCoreApplication::processEvents();
    }
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void looksAsTheGameWants() {
        GameWindows w;
        QCOMPARE(w.Form1.windowTitle(), QString("GORLO"));
        QCOMPARE(w.Form1.centralWidget()->size(), QSize(1094, 560));
        QCOMPARE(w.Form1.minimumSize(), w.Form1.maximumSize());
        const Qt::WindowFlags flags = w.Form1.windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.Form1.CAHIER()->geometry(), QRect(0, 56, 1092, 505));
        QVERIFY(!w.Form1.Timer1->isActive());
        QCOMPARE(w.Form1.Timer1->interval(), 1000);

        QStringList menu;
        // The menu bar is flattened into one list, items indented by two spaces under their menu,
        // so a single comparison checks texts, order and nesting.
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
        GameWindows w;
        w.Form1.FormShow();
        QVERIFY(w.Form5.isVisible());
        QCOMPARE(w.Form5.windowModality(), Qt::ApplicationModal);
        QVERIFY(!w.Form1.isVisible());
        QVERIFY(!w.Form1.Timer1->isActive());

        QTest::mouseClick(w.Form5.ui->Button1, Qt::LeftButton);
        QVERIFY(!w.Form5.isVisible());
        QVERIFY(w.Form1.isVisible());
        QVERIFY(w.Form1.Timer1->isActive());
        QVERIFY2(!w.Form1.CAHIER()->hasCanvas(), "nothing is drawn before the first tick");
        QVERIFY(!w.Form1.ui->Label3->isVisible());
    }

    void closingTheStartDialogEndsTheProgramWithoutAGame() {
        GameWindows w;
        w.Form1.FormShow();
        // The close is queued so that it happens inside exec(). If the program does not end by
        // itself, the guard exits with 99 after five seconds, which the comparison with 0 turns
        // into a failure.
        QTimer::singleShot(0, &w.Form5, &QWidget::close);
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        guard.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!w.Form1.isVisible());
        QVERIFY(!w.Form1.Timer1->isActive());
        QVERIFY(!w.Form1.CAHIER()->hasCanvas());
    }

    // Once the main window is up, closing the same dialog must neither end the program nor stop
    // the timer.
    void laterClosesOfTheDialogOnlyHideIt() {
        Started s;
        s.w.Form1.Niveau1Click();
        QVERIFY(s.w.Form5.isVisible());
        s.w.Form5.close();
        QVERIFY(!s.w.Form5.isVisible());
        QVERIFY(s.w.Form1.isVisible());
        QVERIFY(s.w.Form1.Timer1->isActive());
    }

    void firstTickStartsTheGameLaterTicksNothing() {
        Started s;
        // Two words are queued so that a second game started by the later tick would show: mot
        // would then be VIE instead of MOT.
        s.w.Form1.game().draw().force(u"MOT");
        s.w.Form1.game().draw().force(u"VIE");
        s.w.Form1.Timer1Timer();
        s.playEverything();
        QVERIFY(s.w.Form1.CAHIER()->hasCanvas());
        QCOMPARE(s.state().mot, std::u16string(u"MOT"));
        QVERIFY(s.state().enmarche);
        QVERIFY(s.state().lancer);
        s.w.Form1.Timer1Timer();
        s.playEverything();
        QCOMPARE(s.state().mot, std::u16string(u"MOT"));
    }

    void keysDuringTheOpeningWaitAndThenCount() {
        Started s;
        s.w.Form1.game().draw().force(u"MOT");
        s.w.Form1.Timer1Timer();
        QVERIFY(s.w.Form1.CAHIER()->isPlaying());
        // In MOT, z is the one error; m and o are gains, and M repeats m without counting again.
        // Hence one error and two gains once the queue has run.
        for (char key : {'z', 'm', 'M', 'o'}) {
            QTest::keyClick(&s.w.Form1, key);
        }
        QVERIFY2(s.dispatcher().waiting() >= 4, "keys wait behind the opening");
        QCOMPARE(s.state().nberreur, 0);
        QCOMPARE(s.state().gains, 0);
        s.playEverything();
        QCOMPARE(s.state().nberreur, 1);
        QCOMPARE(s.state().gains, 2);
    }

    void menuCommandsWaitForTheAnimation() {
        Started s;
        s.w.Form1.Timer1Timer();
        QVERIFY(s.w.Form1.CAHIER()->isPlaying());
        s.w.Form1.ui->Apropos1->trigger();
        QVERIFY(!s.w.Form3.isVisible());
        s.playEverything();
        QVERIFY(s.w.Form3.isVisible());
    }

    void levelChosenInTheDialogAppliesToTheNextDraw() {
        Started s;
        QVERIFY(s.w.Form1.game().niveaux.niveau1);
        // The level has to change before Timer1Timer, because that tick draws the word.
        s.w.Form1.Niveau1Click();
        s.w.Form5.ui->niveau3->click();
        s.w.Form5.close();
        QCOMPARE(s.w.Form1.game().niveaux.selected(), std::optional<Level>(Level::difficile));
        s.w.Form1.Timer1Timer();
        s.playEverything();
        QVERIFY(s.state().mot.size() >= 7);
    }

    void closingTheMainWindowMidAnimationEndsAtOnce() {
        // The real clock is needed here, as the test measures elapsed time. The close comes after
        // 100 ms and the limit is 1500 ms, less than the gallows alone takes, so passing means the
        // drawing was cut short.
        Started s(false);
        s.w.Form1.Timer1Timer(); // the gallows alone takes over two seconds
        QVERIFY(s.w.Form1.CAHIER()->isPlaying());
        QElapsedTimer clock;
        QTimer::singleShot(100, &s.w.Form1, &QWidget::close);
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
        clock.start();
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(clock.elapsed() < 1500);
        QVERIFY(!s.w.Form1.CAHIER()->isPlaying());
        QVERIFY(!s.dispatcher().busy());
        QVERIFY(!s.w.Form1.Timer1->isActive());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
