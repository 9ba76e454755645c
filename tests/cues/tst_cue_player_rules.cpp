// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's rules, heard through fake voices that write down what is asked of them: one sound at
// a time, the newest cue cutting off the one that plays and starting from its beginning, nothing
// else ever stopping a sound, sounds decoded once and only once a game is about to be played, and
// the game never kept waiting.

#include "cues/audio_cue_player.h"

#include <QMutex>
#include <QSemaphore>
#include <QTest>
#include <QThread>

using namespace gorlo;

using gorlo::Cue;

Q_DECLARE_METATYPE(gorlo::Cue)

namespace {

// What the voices were asked, shared by all of them; filled on the sound thread.
struct Journal {
    // Voices write on the sound thread while the test reads on its own, so the lists and counters
    // are changed under this mutex.
    QMutex mutex;
    QStringList entries;
    QList<CueSound> made;
    QSet<QThread*> threads;
    // Goes up at a start and down at a stop, and the field below keeps its peak. A peak of 2 means
    // a sound started before the last one was stopped.
    int playing = 0;
    int mostPlayingAtOnce = 0;

    // Takes the mutex itself, so a caller must have released it: a QMutex is not recursive, and
    // locking it twice on one thread would hang.
    void write(const QString& entry) {
        QMutexLocker lock(&mutex);
        entries << entry;
        threads.insert(QThread::currentThread());
    }
    QStringList take() {
        QMutexLocker lock(&mutex);
        // Reading and emptying happen under one lock, so no entry is lost between them and each
        // call returns what came since the last. The sounds made, the threads and the counters are
        // kept.
        return std::exchange(entries, {});
    }
};

class FakeVoice final : public CueVoice {
  public:
    FakeVoice(Journal& journal, QString name, QSemaphore* gate)
        : journal_(journal), name_(std::move(name)), gate_(gate) {}
    // Written from the destructor so that the journal shows when a voice dies and on which thread.
    ~FakeVoice() override { journal_.write(QStringLiteral("delete ") + name_); }
    void playFromStart() override {
        // The wait comes before the journal is locked. The other way round, a held start would
        // also block any test that reads the journal.
        if (gate_)
            gate_->acquire();
        QMutexLocker lock(&journal_.mutex);
        journal_.mostPlayingAtOnce = std::max(journal_.mostPlayingAtOnce, ++journal_.playing);
        lock.unlock();
        journal_.write(QStringLiteral("play ") + name_);
    }
    void stop() override {
        QMutexLocker lock(&journal_.mutex);
        // Kept from going below zero: at -1, two sounds playing together would count as 1 and the
        // overlap would pass unseen.
        journal_.playing = std::max(0, journal_.playing - 1);
        lock.unlock();
        journal_.write(QStringLiteral("stop ") + name_);
    }

  private:
    // A reference, so the journal must outlive the voices. The tests declare the output before the
    // player, which is then destroyed first.
    Journal& journal_;
    QString name_;
    QSemaphore* gate_;
};

struct FakeOutput {
    Journal journal;
    QStringList mute; // sounds that get no voice, as on a device that refuses them
    QString gated;    // a sound whose start waits for the gate to open
    QSemaphore gate;

    // The factory keeps a pointer to this object, which must stay in place as long as the player
    // may call it. The lists of muted and gated sounds are read at each call, so a test sets them
    // before it builds the player.
    AudioCuePlayer::VoiceFactory factory() {
        return [this](const CueSound& sound) -> std::unique_ptr<CueVoice> {
            {
                // The sound is noted even if it gets no voice, and the inner block frees the mutex
                // before a voice is built.
                QMutexLocker lock(&journal.mutex);
                journal.made << sound;
            }
            if (mute.contains(sound.name))
                return nullptr;
            return std::make_unique<FakeVoice>(journal, sound.name, sound.name == gated ? &gate : nullptr);
        };
    }
};

} // namespace

class CuePlayerRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void warmUpSilencePlaysOnceAndTheFirstCueCutsIt() {
        FakeOutput output;
        AudioCuePlayer player(output.factory());
        // settle() comes before each look at the journal, because a start is only handed over and
        // its entries appear later, from the sound thread.
        player.settle();
        QCOMPARE(output.journal.take(), QStringList{"play silence"});
        player.start(Cue::faute);
        player.settle();
        QCOMPARE(output.journal.take(), (QStringList{"stop silence", "play faute"}));
    }

    void cuesFollowTheNewestWins_data() {
        QTest::addColumn<QList<Cue>>("cues");
        QTest::addColumn<QStringList>("heard");

        QTest::newRow("a cue plays from its start") << QList<Cue>{Cue::faute} << QStringList{"play faute"};
        QTest::newRow("a new cue cuts off the one playing")
            << QList<Cue>{Cue::perdu, Cue::faute} << QStringList{"play perdu", "stop perdu", "play faute"};
        // Three starts give five entries: the first has only to play, and each of the others stops
        // the sound before playing it again.
        QTest::newRow("the same cue starts again from its start")
            << QList<Cue>{Cue::sonok, Cue::sonok, Cue::sonok}
            << QStringList{"play sonok", "stop sonok", "play sonok", "stop sonok", "play sonok"};
        QTest::newRow("the last letter of a word, then the win")
            << QList<Cue>{Cue::sonok, Cue::songagne}
            << QStringList{"play sonok", "stop sonok", "play songagne"};
        QTest::newRow("a loss, then the first wrong letter of the next game")
            << QList<Cue>{Cue::faute, Cue::perdu, Cue::faute}
            << QStringList{"play faute", "stop faute", "play perdu", "stop perdu", "play faute"};
    }
    void cuesFollowTheNewestWins() {
        QFETCH(QList<Cue>, cues);
        QFETCH(QStringList, heard);
        FakeOutput output;
        AudioCuePlayer player(output.factory());
        player.settle();
        // Throws away the warm-up's "play silence", so that the journal begins with what the cues
        // cause.
        output.journal.take();
        for (Cue cue : cues)
            player.start(cue);
        player.settle();
        // The first cue of every row cuts off the silence, so that entry is added here and not
        // repeated in the rows.
        QCOMPARE(output.journal.take(), QStringList{"stop silence"} + heard);
        // Counts the silence too: it must have stopped before the first cue started.
        QCOMPARE(output.journal.mostPlayingAtOnce, 1);
    }

    // The start dialog has no use for sounds: a player only built reads none and opens nothing, even
    // once the event loop has run, until a game is about to be played.
    void nothingIsReadBeforeAGameIsPrepared() {
        FakeOutput output;
        AudioCuePlayer player(output.factory());
        const auto made = [&] {
            QMutexLocker lock(&output.journal.mutex);
            return output.journal.made.size();
        };
        QVERIFY(!QTest::qWaitFor([&] { return made() > 0; }, 200));
        player.prepare();
        QVERIFY(QTest::qWaitFor([&] { return made() == 5; }, 5000));
        player.prepare();
        player.settle();
        QCOMPARE(made(), 5);
    }

    void soundsAreDecodedOnce() {
        FakeOutput output;
        AudioCuePlayer player(output.factory());
        player.settle();
        for (int i = 0; i < 20; ++i)
            player.start(allCues[std::size_t(i) % allCues.size()]);
        player.settle();
        QStringList names;
        for (const CueSound& sound : output.journal.made)
            names << sound.name;
        QCOMPARE(names, (QStringList{"sonok", "faute", "songagne", "perdu", "silence"}));
        const CueSound& faute = output.journal.made[1];
        QCOMPARE(faute.format.sampleRate(), 11025);
        QCOMPARE(faute.format.channelCount(), 1);
        QCOMPARE(faute.format.sampleFormat(), QAudioFormat::UInt8);
        QCOMPARE(faute.frames, 7696);
        QCOMPARE(faute.pcm.size(), 7696);
        const CueSound& perdu = output.journal.made[3];
        QCOMPARE(perdu.format.sampleFormat(), QAudioFormat::Int16);
        QCOMPARE(perdu.pcm.size(), 273420 * 4);
    }

    void aCueWithoutVoiceIsSilentYetCutsOffTheSoundBefore() {
        FakeOutput output;
        // Has to be set before the player exists, because the voices are made at start-up.
        output.mute = {QStringLiteral("perdu")};
        AudioCuePlayer player(output.factory());
        player.settle();
        QVERIFY(!player.hasVoice(Cue::perdu));
        QVERIFY(player.hasVoice(Cue::songagne));
        output.journal.take();
        player.start(Cue::songagne);
        player.start(Cue::perdu);
        player.start(Cue::perdu);
        player.settle();
        // The first perdu stops songagne and plays nothing. The second finds nothing playing, so
        // it leaves no entry, not even a second stop.
        QCOMPARE(output.journal.take(), (QStringList{"stop silence", "play songagne", "stop songagne"}));
    }

    void brokenSoundDataIsRefusedWithAReason() {
        QString why;
        QVERIFY(!decodeCueSound(QStringLiteral("faute"), QByteArray("RIFF\x10\x00\x00\x00WAVEfmt "), &why));
        QVERIFY2(!why.isEmpty(), "no reason given");
    }

    // The sound thread is held inside a start; the game's thread goes on starting cues regardless,
    // and they are played in order once the sound thread is free.
    void startingACueNeverWaitsForTheSoundThread() {
        FakeOutput output;
        // The semaphore starts with nothing to acquire, so the start of perdu blocks the sound
        // thread until the test releases it.
        output.gated = QStringLiteral("perdu");
        AudioCuePlayer player(output.factory());
        player.settle();
        output.journal.take();
        player.start(Cue::perdu);
        // These calls come before the release, so a start() that waited for the sound thread would
        // hang the test here.
        for (int i = 0; i < 3; ++i)
            player.start(Cue::sonok);
        // Must come before settle(), which would otherwise wait for a thread that is itself held.
        // One release is enough, as perdu starts once.
        output.gate.release();
        player.settle();
        // All three sonok are heard in turn: starts that pile up are neither dropped nor merged.
        QCOMPARE(output.journal.take(),
                 (QStringList{"stop silence", "play perdu", "stop perdu", "play sonok", "stop sonok",
                              "play sonok", "stop sonok", "play sonok"}));
    }

    void voicesLiveAndDieOnTheSoundThread() {
        FakeOutput output;
        {
            // The inner block destroys the player while the journal lives on. There is no
            // settle(), so the cue just started must still be carried out during the destruction.
            AudioCuePlayer player(output.factory());
            player.start(Cue::songagne);
        }
        const QStringList entries = output.journal.take();
        // One stop and five deletions are expected last. The size is checked first so that the
        // indexes below stay within the list.
        QVERIFY(entries.size() >= 6);
        QCOMPARE(entries[entries.size() - 6], QStringLiteral("stop songagne"));
        QStringList deleted = entries.mid(entries.size() - 5);
        // Sorted because the order in which the voices are deleted does not matter, only that all
        // five go after the last stop.
        deleted.sort();
        QCOMPARE(deleted, (QStringList{"delete faute", "delete perdu", "delete silence", "delete songagne",
                                       "delete sonok"}));
        // The deletions are counted as well, so a voice destroyed on the test's own thread would
        // add a second one.
        QCOMPARE(output.journal.threads.size(), 1);
        QVERIFY(!output.journal.threads.contains(QThread::currentThread()));
    }

    void cuesAfterShutDownAreIgnored() {
        FakeOutput output;
        AudioCuePlayer player(output.factory());
        player.start(Cue::perdu);
        player.shutDown();
        output.journal.take();
        player.start(Cue::faute);
        // Neither settle() nor a second shutDown() may hang or write anything once the sound
        // thread has ended, and the destructor still runs after them.
        player.settle();
        player.shutDown();
        QCOMPARE(output.journal.take(), QStringList{});
    }
};

QTEST_GUILESS_MAIN(CuePlayerRulesTest)
#include "tst_cue_player_rules.moc"
