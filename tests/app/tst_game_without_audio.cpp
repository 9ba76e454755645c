// A machine with no sound at all: the real cue player is there, finds no device, and the game plays
// to its end with every pause exactly as long as it would be with sound.

#include "audio_cue_player.h"
#include "game_windows.h"
#include "manual_clock.h"
#include "notebook.h"
#include "ui_tform5.h"

#include <QTest>

using namespace gorlo;

class GameWithoutAudioTest : public QObject {
    Q_OBJECT

  private slots:
    void lostAndWonGamesFinishWithTheirTiming() {
        AudioCuePlayer cues;
        GameWindows w;
        auto owned = std::make_unique<ManualClock>();
        ManualClock* clock = owned.get();
        w.Form1.CAHIER()->setClock(std::move(owned));
        w.Form1.setCueOutput(&cues);
        w.Form1.game().draw().force(u"TELEVISION");
        w.Form1.game().draw().force(u"VIE");
        w.Form1.FormShow();
        QTest::mouseClick(w.Form5.ui->Button1, Qt::LeftButton);

        // The same events, run through the core alone, give the pauses the notebook must keep to.
        Game reference{WordDraw(1)};
        reference.FormCreate();
        reference.niveaux.select(Level::facile);
        reference.draw().force(u"TELEVISION");
        reference.draw().force(u"VIE");
        Pen pen;
        reference.Timer1Timer(pen);
        const QString keys = "abcdfghvie";
        for (QChar key : keys.left(7)) {
            reference.CaracEntrer(pen, key.unicode());
        }
        reference.FormKeyDown(pen, vkF2);
        for (QChar key : keys.mid(7)) {
            reference.CaracEntrer(pen, key.unicode());
        }
        qint64 pausesMs = 0;
        for (const PenOp& op : pen.script()) {
            pausesMs += op.kind == OpKind::Pause ? op.x : 0;
        }

        w.Form1.Timer1Timer();
        for (QChar key : keys.left(7)) {
            QTest::keyClick(&w.Form1, key.toLatin1());
        }
        QTest::keyClick(&w.Form1, Qt::Key_F2);
        for (QChar key : keys.mid(7)) {
            QTest::keyClick(&w.Form1, key.toLatin1());
        }
        for (int guard = 0; guard < 1000000 && w.Form1.dispatcher().busy(); ++guard) {
            if (clock->waiting()) {
                clock->reachDeadline();
            } else {
                QCoreApplication::processEvents();
            }
        }
        QVERIFY(!w.Form1.dispatcher().busy());
        const GameState& s = w.Form1.game().state();
        QCOMPARE(s.mot, std::u16string(u"VIE"));
        QCOMPARE(s.gains, 3);
        QVERIFY(s.recommencer);
        QCOMPARE(clock->nowNs(), pausesMs * 1'000'000);
    }
};

QTEST_MAIN(GameWithoutAudioTest)
#include "tst_game_without_audio.moc"
