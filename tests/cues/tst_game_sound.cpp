// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Two whole games' sounds through a real sound server of the test's own, recorded from its null sink:
// every cue is heard as its WAVE file holds it, from its first audible sample to its last, at its own
// loudness, and nothing at all is heard between two cues. GORLO_SOUND_SERVER names the server:
// "pipewire" (PipeWire with WirePlumber and pipewire-pulse, as Debian's desktop runs it) or, by
// default, PulseAudio. Cues follow each other as a player's keys do, at the pace of the recording.

#include "cues/audio_cue_player.h"
#include "cues/cue_playback_format.h"
#include "support/pulse_probe/pipewire_server.h"
#include "support/pulse_probe/pulse_probe.h"

#include <QTest>

#include <cmath>
#include <memory>

using namespace gorlo;
using namespace gorlo::testkit;

using gorlo::Cue;

namespace {

// Silence that marks the end of a sound: well above the longest quiet stretch inside one.
constexpr int gapMs = 300;
// The quiet a player leaves after a sound before the next key: long enough for any noise between
// two cues to show.
constexpr double pauseSeconds = 1.0;
constexpr int waitMs = 20000;
// What the recorder counts as heard, as a fraction of full scale (about -60 dBFS).
constexpr double audibleFraction = 33.0 / 32768;

struct Expected {
    double seconds = 0; // first audible sample to last
    double peakDb = 0;
};

// What a cue's WAVE file holds: how long it sounds and how loud it peaks, in any sample format.
Expected expectedOf(Cue cue) {
    const std::optional<CueSound> sound = loadCueSound(cue);
    if (!sound)
        return {};
    const QAudioFormat& f = sound->format;
    const int frameBytes = f.bytesPerFrame();
    const int sampleBytes = f.bytesPerSample();
    qint64 first = -1, last = -1;
    double peak = 0;
    for (qint64 frame = 0; frame < sound->frames; ++frame) {
        bool heard = false;
        for (int c = 0; c < f.channelCount(); ++c) {
            const double v =
                std::abs(sampleValue(f, sound->pcm.constData() + frame * frameBytes + c * sampleBytes));
            peak = std::max(peak, v);
            heard = heard || v > audibleFraction;
        }
        if (heard) {
            if (first < 0)
                first = frame;
            last = frame;
        }
    }
    if (first < 0)
        return {};
    return {double(last - first + 1) / f.sampleRate(), 20 * std::log10(peak)};
}

std::unique_ptr<SoundServer> chosenServer() {
    if (qgetenv("GORLO_SOUND_SERVER") == "pipewire")
        return std::make_unique<PipeWireServer>();
    return std::make_unique<PulseServer>();
}

} // namespace

class GameSoundTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        server_ = chosenServer();
        QString why;
        if (!server_->start(&why)) {
            if (server_->name() == QStringLiteral("PipeWire"))
                QSKIP(qPrintable(QStringLiteral("PipeWire cannot start on this machine: ") + why));
            QFAIL(qPrintable(QStringLiteral("no PulseAudio server: ") + why));
        }
        qputenv("PULSE_SERVER", server_->address().toUtf8());
        if (!recorder_.start(server_->address(), &why))
            QFAIL(qPrintable(QStringLiteral("cannot record the null sink: ") + why));
        player_ = std::make_unique<AudioCuePlayer>();
        player_->settle();
        for (Cue cue : allCues) {
            QVERIFY2(player_->hasVoice(cue), gorlo::cueName(cue));
            expected_[std::size_t(cue)] = expectedOf(cue);
            QVERIFY2(expected_[std::size_t(cue)].seconds > 0.1, gorlo::cueName(cue));
        }
    }

    void init() {
        QVERIFY2(recorder_.waitUntil([this] { return recorder_.silentFor(gapMs); }, waitMs),
                 "the sink never fell silent");
    }

    void gameIsHeardCueByCue_data() {
        QTest::addColumn<QList<Cue>>("cues");
        // "CHAT" found after one wrong letter.
        QTest::newRow("won") << QList<Cue>{Cue::sonok, Cue::faute, Cue::sonok,
                                           Cue::sonok, Cue::sonok, Cue::songagne};
        // Seven wrong letters: the last one's sound is the loss.
        QTest::newRow("lost") << QList<Cue>{Cue::faute, Cue::sonok, Cue::faute, Cue::faute,
                                            Cue::faute, Cue::faute, Cue::faute, Cue::perdu};
    }
    void gameIsHeardCueByCue() {
        QFETCH(QList<Cue>, cues);
        constexpr int rate = MonitorRecorder::sampleRate;
        std::vector<qint64> starts;
        for (Cue cue : cues) {
            starts.push_back(recorder_.frames());
            player_->start(cue);
            // The next key comes once this sound has had its time and a pause, counted in recorded
            // samples.
            const qint64 next =
                starts.back() + qint64((expected_[std::size_t(cue)].seconds + pauseSeconds) * rate);
            QVERIFY2(recorder_.waitUntil([&] { return recorder_.frames() >= next; }, waitMs),
                     "the recording stopped");
        }
        const qint64 end = recorder_.frames();

        // Read back: one stretch of sound per cue, each inside its own turn, and silence around them.
        qint64 from = starts.front();
        for (std::size_t i = 0; i < std::size_t(cues.size()); ++i) {
            const Cue cue = cues[qsizetype(i)];
            const Expected want = expected_[std::size_t(cue)];
            const qint64 turnEnd = i + 1 < starts.size() ? starts[i + 1] : end;
            const std::optional<SoundSegment> heard = recorder_.segmentAfter(from, gapMs);
            const QString what = QStringLiteral("cue %1 (%2)").arg(i).arg(gorlo::cueName(cue));
            QVERIFY2(heard, qPrintable(what + QStringLiteral(" was never heard, or never ended")));
            const double onset = double(heard->firstFrame - starts[i]) / rate;
            const double peak = recorder_.peakDb(heard->firstFrame, heard->endFrame);
            const double sounding = recorder_.soundingSeconds(*heard);
            const QString measured =
                what + QStringLiteral(": heard %1 s after its start, for %2 s (%3 s sounding), peak %4 dBFS; "
                                      "the file sounds %5 s, peak %6 dBFS")
                           .arg(onset, 0, 'f', 3)
                           .arg(heard->seconds(), 0, 'f', 3)
                           .arg(sounding, 0, 'f', 3)
                           .arg(peak, 0, 'f', 1)
                           .arg(want.seconds, 0, 'f', 3)
                           .arg(want.peakDb, 0, 'f', 1);
            qInfo("%s", qPrintable(measured));
            // Nothing before the cue's own sound, within its turn.
            QVERIFY2(heard->firstFrame >= starts[i],
                     qPrintable(measured + QStringLiteral(": heard before it started")));
            QVERIFY2(heard->endFrame <= turnEnd,
                     qPrintable(measured + QStringLiteral(": still sounding when the next key came")));
            // Neither cut short nor lengthened by a noise of its own before or after: a buzz lasts
            // seconds, a burst peaks at full scale. Counted in sounding blocks, with room for what a
            // machine too busy to feed the server in time makes of a sound: a gap, a few hundredths
            // of a second lost or heard twice.
            QVERIFY2(std::abs(sounding - want.seconds) < 0.1, qPrintable(measured));
            QVERIFY2(heard->seconds() > want.seconds - 0.1, qPrintable(measured));
            QVERIFY2(heard->seconds() < want.seconds + 0.3, qPrintable(measured));
            QVERIFY2(std::abs(peak - want.peakDb) < 1.5, qPrintable(measured));
            from = heard->endFrame;
        }
        // And nothing after the last one.
        QVERIFY2(recorder_.firstAudibleFrame(from) < 0,
                 qPrintable(QStringLiteral("sound %1 s after the last cue ended")
                                .arg(double(recorder_.firstAudibleFrame(from) - from) / rate, 0, 'f', 3)));
    }

    void cleanupTestCase() {
        // Every sink goes before the application object does.
        player_.reset();
    }

  private:
    std::unique_ptr<SoundServer> server_;
    MonitorRecorder recorder_;
    std::unique_ptr<AudioCuePlayer> player_;
    std::array<Expected, allCues.size()> expected_{};
};

QTEST_GUILESS_MAIN(GameSoundTest)
#include "tst_game_sound.moc"
