// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game with the real player on a machine without any audio output: every cue is taken
// and dropped without a word, the game's thread never waits for the sound thread, and the game
// ends as it would with sound.

#include "cues/audio_cue_player.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace gorlo;

using gorlo::Cue;
using gorlo::Pen;
using gorlo::PenScript;

namespace {

// The cue points of two games as the notebook meets them, each followed by the strokes and pauses
// that draw a letter or a banner: "CHAT" found after one wrong letter, then a loss by seven.
PenScript twoGames() {
    Pen pen;
    auto letter = [&pen](Cue cue) {
        pen.startCue(cue);
        for (int stroke = 0; stroke < 4; ++stroke) {
            pen.positionner(300, 480);
            pen.deplacement(40, -90, 3);
            pen.delai(50);
        }
    };
    for (Cue cue : {Cue::sonok, Cue::faute, Cue::sonok, Cue::sonok, Cue::sonok, Cue::sonok})
        letter(cue);
    letter(Cue::songagne);
    pen.showLabel3(true);
    for (int wrong = 0; wrong < 7; ++wrong)
        letter(Cue::faute);
    letter(Cue::perdu);
    pen.showLabel3(true);
    return pen.take();
}

} // namespace

class SilentGameTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // A server address where nothing listens: no audio output at all.
        QVERIFY(noServer_.isValid());
        qputenv("PULSE_SERVER", ("unix:" + noServer_.filePath(QStringLiteral("nothing-here"))).toUtf8());
    }

    void aGamePlaysToItsEndWithoutAnyAudioOutput() {
        AudioCuePlayer player;
        player.settle();
        for (Cue cue : allCues)
            QVERIFY2(!player.hasVoice(cue), gorlo::cueName(cue));

        // Were the player to wait on the event loop, this would fire inside a start.
        bool eventLoopRan = false;
        QTimer::singleShot(0, this, [&eventLoopRan] { eventLoopRan = true; });

        const PenScript script = twoGames();
        qint64 scriptedMs = 0;
        qint64 slowestStartNs = 0;
        int cues = 0, labels = 0;
        QElapsedTimer clock;
        for (const gorlo::PenOp& op : script) {
            switch (op.kind) {
            case gorlo::OpKind::Pause:
                scriptedMs += op.x; // kept in virtual time: only the script's own pauses count
                break;
            case gorlo::OpKind::StartCue:
                clock.start();
                player.start(op.cue);
                slowestStartNs = std::max(slowestStartNs, clock.nsecsElapsed());
                ++cues;
                break;
            case gorlo::OpKind::ShowLabel3:
                ++labels;
                break;
            default:
                break;
            }
        }
        QVERIFY(!eventLoopRan);
        QCOMPARE(cues, 15);
        QCOMPARE(labels, 2);
        QCOMPARE(scriptedMs, 15 * 4 * 50);
        qInfo("slowest start of a cue without audio output: %.3f ms", slowestStartNs / 1e6);

        // The sound thread took every cue and is free again.
        player.settle();
        QTRY_VERIFY_WITH_TIMEOUT(eventLoopRan, 5000);
    }

  private:
    QTemporaryDir noServer_;
};

QTEST_GUILESS_MAIN(SilentGameTest)
#include "tst_silent_game.moc"
