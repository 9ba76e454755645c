// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One handler at a time: input that arrives during an animation waits, in order, and timer ticks that
// pile up meanwhile count once.

#include "player/dispatcher.h"
#include "player/notebook.h"
#include "support/app_kit/manual_clock.h"
#include "support/app_kit/play_until_idle.h"

#include <QSignalSpy>
#include <QTest>

using namespace gorlo;
using namespace gorlo::testkit;

// Posts handlers to a dispatcher bound to a real notebook and compares the order in which they ran
// with the order expected. Each test builds its own fixture, whose clock moves only when the test
// tells it to, so the test decides what arrives during an animation. Handlers note their name when
// they start, and the pauses they draw are played back afterwards by the notebook.
class DispatcherTest : public QObject {
    Q_OBJECT

    struct Fixture {
        Notebook notebook;
        ManualClock* clock;
        // Declared after the notebook, so it receives a constructed object and is destroyed before
        // it.
        Dispatcher dispatcher{&notebook};
        QStringList ran;

        Fixture() {
            auto owned = std::make_unique<ManualClock>();
            // The notebook takes ownership just below; this plain pointer is kept to drive the
            // clock and is valid as long as the notebook holds it.
            clock = owned.get();
            notebook.setClock(std::move(owned));
        }
        // A handler that draws a short animation with `pauses` pauses.
        Dispatcher::Handler animated(const QString& name, int pauses) {
            // The name and the count are copied, but the list is reached through the fixture,
            // which must outlive the handler.
            return [this, name, pauses](Pen& pen) {
                ran << name;
                pen.positionner(0, 0);
                for (int i = 0; i < pauses; ++i) {
                    pen.deplacement(i, 0, 2);
                    pen.delai(10);
                }
            };
        }
        Dispatcher::Handler instant(const QString& name) {
            return [this, name](Pen&) { ran << name; };
        }
        bool playEverything() { return testkit::playUntilIdle(dispatcher, notebook, clock); }
    };

  private slots:
    void inputDuringAnimationWaitsAndKeepsItsOrder() {
        Fixture f;
        f.dispatcher.post(f.animated("opening", 3));
        // With nothing playing, the handler has already run inside post, without a turn of the
        // event loop.
        QCOMPARE(f.ran, QStringList{"opening"});
        QVERIFY(f.notebook.isPlaying());

        f.dispatcher.post(f.instant("key A"));
        f.dispatcher.post(f.animated("key B", 2));
        f.dispatcher.post(f.instant("menu"));
        // Ends one of the opening's three pauses, so it is still playing and the three waiting
        // handlers must not have started.
        f.clock->reachDeadline();
        QCOMPARE(f.ran, QStringList{"opening"});

        QVERIFY(f.playEverything());
        QCOMPARE(f.ran, QStringList({"opening", "key A", "key B", "menu"}));
        QVERIFY(!f.dispatcher.busy());
    }

    void noHandlerStartsWhileAnotherPlays() {
        Fixture f;
        int started = 0;
        connect(&f.dispatcher, &Dispatcher::handlerStarted, this, [&] {
            // A failed check leaves the lambda before the count goes up.
            QVERIFY(!f.notebook.isPlaying());
            ++started;
        });
        for (int i = 0; i < 5; ++i) {
            f.dispatcher.post(f.animated(QString::number(i), 2));
        }
        QVERIFY(f.playEverything());
        QCOMPARE(started, 5);
    }

    void ticksWaitingTogetherCountOnce() {
        Fixture f;
        f.dispatcher.post(f.animated("letter", 4));
        f.dispatcher.post(f.instant("tick"), Dispatcher::Kind::Tick);
        f.dispatcher.post(f.instant("key"));
        f.dispatcher.post(f.instant("tick"), Dispatcher::Kind::Tick);
        f.dispatcher.post(f.instant("tick"), Dispatcher::Kind::Tick);
        QVERIFY(f.playEverything());
        // The first waiting tick keeps its place ahead of the key, and the two posted after the
        // key merge into it.
        QCOMPARE(f.ran, QStringList({"letter", "tick", "key"}));

        // Once the first has run, a later tick counts again.
        f.dispatcher.post(f.instant("tick"), Dispatcher::Kind::Tick);
        QCOMPARE(f.ran.count("tick"), 2);
    }

    void abandonStopsTheAnimationAndDropsWhatWaits() {
        Fixture f;
        f.dispatcher.post(f.animated("long", 50));
        f.dispatcher.post(f.instant("never"));
        f.clock->reachDeadline();
        f.dispatcher.abandon();
        QVERIFY(!f.notebook.isPlaying());
        QVERIFY(!f.dispatcher.busy());
        QVERIFY(!f.clock->waiting());
        // Gives a call left in the event queue its chance to run, so a late start of the dropped
        // handler would show in the list.
        QCoreApplication::processEvents();
        QCOMPARE(f.ran, QStringList{"long"});
    }
};

QTEST_MAIN(DispatcherTest)
#include "tst_dispatcher.moc"
