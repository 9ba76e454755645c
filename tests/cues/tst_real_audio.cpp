// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real path: the player on Qt Multimedia, into a PulseAudio null sink that this test starts
// itself, recorded from the sink's monitor. Durations are counted in recorded samples, so they do
// not depend on how fast this machine runs the test.

#include "cues/audio_cue_player.h"
#include "support/pulse_probe/pulse_probe.h"

#include <QTest>

#include <memory>

using namespace gorlo;
using namespace gorlo::testkit;

using gorlo::Cue;

namespace {

// Silence that marks the end of a sound: well above the longest quiet stretch inside one.
constexpr int gapMs = 300;
constexpr int waitMs = 15000;

// How long faute sounds, from its first sample off the silent level to its last: 8-bit samples
// centred on 128.
double audibleSecondsOfFaute() {
    const std::optional<CueSound> faute = loadCueSound(Cue::faute);
    if (!faute)
        return 0;
    const QByteArray& pcm = faute->pcm;
    qsizetype first = 0, last = pcm.size() - 1;
    while (first < last && quint8(pcm[first]) == 128)
        ++first;
    while (last > first && quint8(pcm[last]) == 128)
        --last;
    return double(last - first + 1) / faute->format.sampleRate();
}

} // namespace

class RealAudioTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QString why;
        if (!server_.start(&why))
            QFAIL(qPrintable(QStringLiteral("cannot run the real-audio test, no PulseAudio server: ") + why));
        qputenv("PULSE_SERVER", server_.address().toUtf8());
        if (!recorder_.start(server_.address(), &why))
            QFAIL(qPrintable(QStringLiteral("cannot record the null sink: ") + why));
        player_ = std::make_unique<AudioCuePlayer>();
        player_->settle();
        for (Cue cue : allCues)
            QVERIFY2(player_->hasVoice(cue), gorlo::cueName(cue));
        fauteSeconds_ = audibleSecondsOfFaute();
        QVERIFY(fauteSeconds_ > 0.6);
    }

    void init() {
        QVERIFY2(recorder_.waitUntil([this] { return recorder_.silentFor(gapMs); }, waitMs),
                 "the sink never fell silent");
    }

    void fauteIsHeardFromStartToEnd() {
        const qint64 from = recorder_.frames();
        player_->start(Cue::faute);
        std::optional<SoundSegment> heard;
        QVERIFY2(recorder_.waitUntil(
                     [&] { return (heard = recorder_.segmentAfter(from, gapMs)).has_value(); }, waitMs),
                 "faute was never heard");
        const double peak = recorder_.peakDb(heard->firstFrame, heard->endFrame);
        const double sounding = recorder_.soundingSeconds(*heard);
        qInfo("faute heard for %.3f s of its %.3f s (%.3f s from first to last sample), peak %.1f dBFS",
              sounding, fauteSeconds_, heard->seconds(), peak);
        // A sink stopped as soon as it ran dry would lose about a tenth of a second.
        QVERIFY(sounding > fauteSeconds_ - 0.02);
        QVERIFY(sounding < fauteSeconds_ + 0.02);
        QVERIFY(peak > -6 && peak < -1);
    }

    void aCueStartedDuringAnotherCutsItOff() {
        const qint64 from = recorder_.frames();
        player_->start(Cue::perdu);
        qint64 onset = -1;
        QVERIFY2(recorder_.waitUntil(
                     [&] {
                         onset = recorder_.firstAudibleFrame(from);
                         return onset >= 0 && recorder_.frames() - onset > MonitorRecorder::sampleRate / 2;
                     },
                     waitMs),
                 "perdu was never heard");
        const qint64 switchFrame = recorder_.frames();
        player_->start(Cue::faute);

        std::optional<SoundSegment> heard;
        QVERIFY2(recorder_.waitUntil(
                     [&] { return (heard = recorder_.segmentAfter(from, gapMs)).has_value(); }, waitMs),
                 "the sound never ended");
        const double afterSwitch = double(heard->endFrame - switchFrame) / MonitorRecorder::sampleRate;
        qInfo("perdu heard for %.3f s before faute was started; sound went on %.3f s after",
              double(switchFrame - heard->firstFrame) / MonitorRecorder::sampleRate, afterSwitch);
        // Perdu alone would have gone on for more than five seconds; faute alone lasts 0.7 s, and
        // starts a little after the switch was recorded.
        QVERIFY(afterSwitch > fauteSeconds_ - 0.02);
        QVERIFY(afterSwitch < fauteSeconds_ + 0.3);
    }

    void cleanupTestCase() {
        // Every sink goes before the application object does.
        player_.reset();
    }

  private:
    PulseServer server_;
    MonitorRecorder recorder_;
    std::unique_ptr<AudioCuePlayer> player_;
    double fauteSeconds_ = 0;
};

QTEST_GUILESS_MAIN(RealAudioTest)
#include "tst_real_audio.moc"
