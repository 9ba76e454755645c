// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A machine with no sound at all: the real cue player is there, finds no device, and the game plays
// to its end with every pause exactly as long as it would be with sound.

#include "cues/audio_cue_player.h"
#include "support/app_kit/manual_clock.h"
#include "support/app_kit/test_game.h"
#include "support/core_kit/core_game.h"
#include "support/core_kit/script_text.h"

#include <QTest>

using namespace gorlo;
using namespace gorlo::testkit;

class GameWithoutAudioTest : public QObject {
    Q_OBJECT

  private slots:
    void lostAndWonGamesFinishWithTheirTiming() {
        AudioCuePlayer cues;
        testkit::TestGame game;
        GameWindows& w = game.w;
        w.Form1.setCueOutput(&cues);
        game.forceWords({u"TELEVISION", u"VIE"});
        game.start();

        // The same events, run through the core alone, give the pauses the notebook must keep to.
        Pen pen;
        Game reference = testkit::startedGame({u"TELEVISION", u"VIE"}, &pen);
        const QString keys = "abcdfghvie";
        for (QChar key : keys.left(7)) {
            reference.CaracEntrer(pen, key.unicode());
        }
        reference.FormKeyDown(pen, vkF2);
        for (QChar key : keys.mid(7)) {
            reference.CaracEntrer(pen, key.unicode());
        }
        const qint64 pausesMs = testkit::pauseSum(pen.script());

        w.Form1.Timer1Timer();
        for (QChar key : keys.left(7)) {
            QTest::keyClick(&w.Form1, key.toLatin1());
        }
        QTest::keyClick(&w.Form1, Qt::Key_F2);
        for (QChar key : keys.mid(7)) {
            QTest::keyClick(&w.Form1, key.toLatin1());
        }
        QVERIFY(game.playUntilIdle());
        QVERIFY(!w.Form1.dispatcher().busy());
        const GameState& s = w.Form1.game().state();
        QCOMPARE(s.mot, std::u16string(u"VIE"));
        QCOMPARE(s.gains, 3);
        QVERIFY(s.recommencer);
        QCOMPARE(game.clock()->nowNs(), pausesMs * 1'000'000);
    }
};

QTEST_MAIN(GameWithoutAudioTest)
#include "tst_game_without_audio.moc"
