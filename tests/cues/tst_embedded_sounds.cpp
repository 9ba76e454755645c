// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The four sounds embedded in the program, read back with our own reader: their format, length and
// chunk layout, their levels and fades, that the generator gives them again byte for byte, and the
// samples the player plays for each, in its one playback format, byte for byte.

#include "cues/audio_cue_sound.h"
#include "cues/cue_playback_format.h"
#include "sound/wav_reader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace gorlo;

using gorlo::Cue;

// Takes each embedded WAVE file along two paths: as raw bytes parsed by readWav, to check its
// layout, levels and loudness, and through loadCueSound, to check the samples that reach the
// player. Small helpers turn parsed samples into fractions of full scale, so that 8-bit and 16-bit
// sounds are measured alike. The tests share no state and need no order, since each one loads what
// it measures. Cue is declared a metatype here so that the rows of test data can carry it.
Q_DECLARE_METATYPE(gorlo::Cue)

namespace {

// A sound that cannot be opened gives an empty array, not a failed test, so noticing it is left to
// the caller.
QByteArray embedded(Cue cue) {
    QFile file(soundResourcePath(QString::fromLatin1(gorlo::cueName(cue))));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The span borrows the array's bytes, so callers keep the array in a named variable for as long as
// they use the result.
gorlo::sound::WavResult read(const QByteArray& file) {
    return gorlo::sound::readWav(
        std::span(reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size())));
}

// Samples of every channel as fractions of full scale.
std::vector<double> normalised(const gorlo::sound::WavSound& sound) {
    // Channels stay interleaved: frame f of channel c is at f * channels + c, and positions passed
    // to peakOf count samples, not frames.
    std::vector<double> out;
    const auto& s = sound.samples;
    if (sound.format.bitsPerSample == 8) {
        // 8-bit samples are unsigned around 128: 0 gives -1.0, 128 gives 0.0 and 255 gives about
        // 0.992.
        for (std::uint8_t b : s)
            out.push_back((int(b) - 128) / 128.0);
    } else {
        // 16-bit samples are signed, low byte first. Bytes 00 C0 make 49152, which the cast turns
        // into -16384, so -0.5. A lone last byte is left out.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2)
            out.push_back(std::int16_t(s[i] | s[i + 1] << 8) / 32768.0);
    }
    return out;
}

// Half of full scale gives about -6 dB. A level of 0 gives minus infinity, which passes any
// "below" check, as pure silence should.
double toDb(double level) {
    return 20 * std::log10(level);
}

// The range runs from "from" up to but not including "to", and must lie within the samples; an
// empty one gives 0.
double peakOf(const std::vector<double>& samples, std::size_t from, std::size_t to) {
    double peak = 0;
    for (std::size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// The loudest 400 ms of a sound, as root mean square: how loud the ear finds it.
double loudness(const gorlo::sound::WavSound& sound) {
    const std::vector<double> s = normalised(sound);
    const std::size_t channels = sound.format.channels;
    // Counted in samples of all channels together: 44100 * 2 / 5 * 2 = 35280 for a stereo cue,
    // 4410 for faute.
    const std::size_t window = sound.format.sampleRate * 2 / 5 * channels;
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += s[i] * s[i];
        // The sample that has just left the window is taken off, so sum covers the last window
        // samples without adding them all up again at each step.
        if (i >= window)
            sum -= s[i - window] * s[i - window];
        loudest = std::max(loudest, sum);
    }
    // The division is by a whole window even for a shorter sound, which would come out too quiet.
    // Faute, the shortest, lasts about 0.7 s, so each cue fills it.
    return std::sqrt(loudest / double(window));
}

} // namespace

// Qt Test runs a slot once per row when a function of the same name with _data fills a table for
// it; the other slots run once and go through the cues themselves.
class EmbeddedSoundsTest : public QObject {
    Q_OBJECT

  private slots:
    void soundsHaveTheirFormatLengthAndLayout_data() {
        QTest::addColumn<Cue>("cue");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("formatSize");
        QTest::addColumn<QStringList>("chunks");

        // The order counts as well as the names: the test takes the first chunk for the format and
        // the second for the samples.
        const QStringList plain{"fmt ", "data"};
        const QStringList withMetadata{"fmt ", "data", "LIST", "DISP", "bext", "cart"};
        QTest::newRow("sonok") << Cue::sonok << 2 << 44100 << 16 << 52321 << 18 << withMetadata;
        QTest::newRow("faute") << Cue::faute << 1 << 11025 << 8 << 7696 << 16 << plain;
        QTest::newRow("songagne") << Cue::songagne << 2 << 44100 << 16 << 278120 << 18 << withMetadata;
        QTest::newRow("perdu") << Cue::perdu << 2 << 44100 << 16 << 273420 << 16 << plain;
    }
    void soundsHaveTheirFormatLengthAndLayout() {
        QFETCH(Cue, cue);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, bits);
        QFETCH(int, frames);
        QFETCH(int, formatSize);
        QFETCH(QStringList, chunks);

        const QByteArray file = embedded(cue);
        const auto r = read(file);
        QVERIFY2(r.ok(), gorlo::sound::describe(r.error).data());
        QCOMPARE(r.sound.format.formatTag, 1);
        QCOMPARE(int(r.sound.format.channels), channels);
        QCOMPARE(int(r.sound.format.sampleRate), rate);
        QCOMPARE(int(r.sound.format.bitsPerSample), bits);
        QCOMPARE(int(r.sound.frames), frames);

        QStringList names;
        for (const auto& c : r.sound.chunks)
            names << QString::fromLatin1(c.id.data(), 4);
        QCOMPARE(names, chunks);
        const auto& fmt = r.sound.chunks.front();
        QCOMPARE(int(fmt.size), formatSize);
        // An 18-byte format chunk ends, after its 16 fixed bytes, with a two-byte count of extra
        // bytes, which must be zero.
        if (formatSize == 18)
            QCOMPARE(file.mid(qsizetype(fmt.offset) + 16, 2), QByteArray(2, '\0'));
        const auto& data = r.sound.chunks[1];
        // For sonok, 52321 frames * 2 channels * 16 / 8 = 209284 bytes. The names compared above
        // guarantee that this second chunk exists.
        QCOMPARE(qint64(data.size), qint64(frames) * channels * bits / 8);
        if (chunks.size() > 2)
            QCOMPARE(file.mid(qsizetype(r.sound.chunks[2].offset), 4), QByteArray("INFO"));
        // Nothing after the last chunk but its pad byte.
        const auto& last = r.sound.chunks.back();
        QCOMPARE(file.size(), qsizetype(last.offset + last.size + last.size % 2));
    }

    void cueNamesFindTheirSoundsWhateverTheCase() {
        const QString upper = soundResourcePath(QStringLiteral("SONGAGNE"));
        // Without this check, a lookup that found nothing for any spelling would pass the two
        // comparisons below.
        QVERIFY(!upper.isEmpty());
        QCOMPARE(soundResourcePath(QStringLiteral("songagne")), upper);
        QCOMPARE(soundResourcePath(QStringLiteral("SonGagne")), upper);
        QVERIFY(soundResourcePath(QStringLiteral("bravo")).isEmpty());
        for (Cue cue : allCues) {
            QString why;
            QVERIFY2(loadCueSound(cue, &why), qPrintable(why));
        }
    }

    void soundsStartAndEndOnSilenceAndNeverClip_data() {
        QTest::addColumn<Cue>("cue");
        for (Cue cue : allCues)
            QTest::newRow(gorlo::cueName(cue)) << cue;
    }
    void soundsStartAndEndOnSilenceAndNeverClip() {
        QFETCH(Cue, cue);
        const QByteArray file = embedded(cue);
        const auto r = read(file);
        QVERIFY(r.ok());
        const std::vector<double> s = normalised(r.sound);
        // Half a millisecond: a click is a jump to full level from one sample to the next.
        const std::size_t edge = r.sound.format.sampleRate / 2000 * r.sound.format.channels;
        // The first and last frames must be exactly silent in every channel: 0 in 16 bits, 128 in
        // 8 bits.
        QCOMPARE(peakOf(s, 0, r.sound.format.channels), 0.0);
        QCOMPARE(peakOf(s, s.size() - r.sound.format.channels, s.size()), 0.0);
        // -30 dB is about 0.032 of full scale, so an 8-bit sample may stray 4 steps from 128
        // (0.03125) but not 5.
        QVERIFY2(toDb(peakOf(s, 0, edge)) < -30, "the sound starts with a click");
        QVERIFY2(toDb(peakOf(s, s.size() - edge, s.size())) < -30, "the sound ends with a click");
        const double peak = toDb(peakOf(s, 0, s.size()));
        qInfo("%s: peak %.2f dBFS, loudness %.2f dBFS", gorlo::cueName(cue), peak, toDb(loudness(r.sound)));
        QVERIFY2(peak <= -2.8 && peak >= -6.5, qPrintable(QStringLiteral("peak at %1 dBFS").arg(peak)));
    }

    // What is heard, pinned: converting a sound into the playback format (FAUTE is resampled from
    // 11025 Hz mono 8-bit) must give exactly the samples it always gave, however it is computed.
    void soundsAsPlayedStayTheSame_data() {
        QTest::addColumn<Cue>("cue");
        QTest::addColumn<QByteArray>("sha256");
        QTest::newRow("sonok") << Cue::sonok
                               << QByteArray(
                                      "db65b741041c64b27b9233930bec5388f1559a935363cee68cce95b81d1f5425");
        QTest::newRow("faute") << Cue::faute
                               << QByteArray(
                                      "c20db228e89e18575f46b4d7ffbb6e88aae6059757645ba945eb92bab925a709");
        QTest::newRow("songagne") << Cue::songagne
                                  << QByteArray(
                                         "430a9fb988226ab6b7511f50585accfc52d90398cc604efd1536a3b51b1e68f5");
        QTest::newRow("perdu") << Cue::perdu
                               << QByteArray(
                                      "7ab0d0631c27d2477edca43ec0eb22941f8429ee094cf2b274078ba675c782db");
    }
    void soundsAsPlayedStayTheSame() {
        QFETCH(Cue, cue);
        QFETCH(QByteArray, sha256);
        const std::optional<CueSound> sound = loadCueSound(cue);
        QVERIFY(sound);
        const CueSound played = toPlaybackFormat(*sound);
        QCOMPARE(played.format, playbackFormat());
        QCOMPARE(played.pcm.size(), played.format.bytesForFrames(played.frames));
        // toHex gives lower-case digits, so the pinned hashes must be written in lower case too.
        QCOMPARE(QCryptographicHash::hash(played.pcm, QCryptographicHash::Sha256).toHex(), sha256);
    }

    // The sounds are read where the program holds them, not copied: copies would add their megabytes
    // to the game's memory before its first window.
    void embeddedSamplesAreNotCopied_data() { soundsStartAndEndOnSilenceAndNeverClip_data(); }
    void embeddedSamplesAreNotCopied() {
        QFETCH(Cue, cue);
        const QResource resource(soundResourcePath(QString::fromLatin1(gorlo::cueName(cue))));
        QVERIFY(resource.isValid());
        // This comes before the address check because data() of a compressed resource points at
        // the packed bytes, where no samples could lie.
        QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        const std::optional<CueSound> sound = loadCueSound(cue);
        QVERIFY(sound);
        const auto* image = reinterpret_cast<const char*>(resource.data());
        // The start must be strictly past the image's first byte, as the WAVE header precedes the
        // samples; the end may touch the image's end.
        QVERIFY2(sound->pcm.constData() > image && sound->pcm.constEnd() <= image + resource.size(),
                 "the samples were copied out of the program's image");
    }

    void winAndLossSoundNoLouderThanTheLetterCues() {
        auto loudnessOf = [](Cue cue) {
            const QByteArray file = embedded(cue);
            return loudness(read(file).sound);
        };
        // The quieter of the two letter cues sets the limit, so the long sounds may exceed neither
        // by more than the tolerance.
        const double letters = std::min(loudnessOf(Cue::sonok), loudnessOf(Cue::faute));
        // Within a tenth of a decibel: the 8-bit cue is measured after its rounding.
        QVERIFY(toDb(loudnessOf(Cue::songagne)) <= toDb(letters) + 0.1);
        QVERIFY(toDb(loudnessOf(Cue::perdu)) <= toDb(letters) + 0.1);
    }

    void generatorMakesTheEmbeddedSoundsAgain() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess generator;
        generator.start(QStringLiteral(GORLO_SOUND_GENERATOR), {dir.path()});
        // False if the generator never started as well as if it is still running after a minute.
        QVERIFY(generator.waitForFinished(60000));
        QCOMPARE(generator.exitCode(), 0);
        for (Cue cue : allCues) {
            // The generator's files have upper-case names with a lower-case extension, such as
            // SONOK.wav, which matters on a case-sensitive file system.
            QFile made(
                dir.filePath(QString::fromLatin1(gorlo::cueName(cue)).toUpper() + QStringLiteral(".wav")));
            QVERIFY(made.open(QIODevice::ReadOnly));
            // Compared with == so that a failure names the cue.
            QVERIFY2(made.readAll() == embedded(cue), gorlo::cueName(cue));
        }
    }
};

QTEST_GUILESS_MAIN(EmbeddedSoundsTest)
#include "tst_embedded_sounds.moc"
