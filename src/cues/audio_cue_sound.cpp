// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cues/audio_cue_sound.h"

#include "sound/wav_reader.h"

#include <QDir>
#include <QFile>
#include <QResource>

#include <span>

// Outside any namespace, as the resource's initialiser is declared at global scope.
static void registerSoundResources() {
    // The sounds live in a static library: without this the linker may leave them out.
    static const bool registered = [] {
        Q_INIT_RESOURCE(gorlo_sounds);
        return true;
    }();
    (void)registered;
}

namespace gorlo {

namespace {

constexpr auto soundFolder = ":/sounds";

QAudioFormat::SampleFormat sampleFormatFor(std::uint16_t bitsPerSample) {
    switch (bitsPerSample) {
    case 8:
        return QAudioFormat::UInt8;
    case 16:
        return QAudioFormat::Int16;
    case 32:
        return QAudioFormat::Int32;
    }
    return QAudioFormat::Unknown;
}

} // namespace

QString soundResourcePath(const QString& name) {
    registerSoundResources();
    const QDir folder(soundFolder);
    for (const QString& entry : folder.entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return {};
}

namespace {

// The sound in `wav`; its samples are copied out, or, with `shareSamples`, refer to wav's own bytes,
// which must then outlive the sound.
std::optional<CueSound> decode(const QString& name, const QByteArray& wav, QString* why, bool shareSamples) {
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(wav.constData()),
                                 static_cast<std::size_t>(wav.size()));
    const gorlo::sound::WavResult read = gorlo::sound::readWav(bytes);
    if (!read.ok()) {
        if (why)
            *why = QString::fromUtf8(gorlo::sound::describe(read.error));
        return std::nullopt;
    }
    const gorlo::sound::WavFormat& f = read.sound.format;
    CueSound sound;
    sound.name = name;
    sound.format.setSampleRate(static_cast<int>(f.sampleRate));
    sound.format.setChannelCount(f.channels);
    sound.format.setSampleFormat(sampleFormatFor(f.bitsPerSample));
    const auto* samples = reinterpret_cast<const char*>(read.sound.samples.data());
    const auto size = static_cast<qsizetype>(read.sound.samples.size());
    sound.pcm = shareSamples ? QByteArray::fromRawData(samples, size) : QByteArray(samples, size);
    sound.frames = static_cast<qint64>(read.sound.frames);
    return sound;
}

} // namespace

std::optional<CueSound> decodeCueSound(const QString& name, const QByteArray& wav, QString* why) {
    return decode(name, wav, why, false);
}

std::optional<CueSound> loadCueSound(gorlo::Cue cue, QString* why) {
    const QString name = QString::fromLatin1(gorlo::cueName(cue));
    const QString path = soundResourcePath(name);
    // A sound stored uncompressed lies in the program's own image, which stays mapped as long as the
    // program runs: it is played from there. Copied, the four sounds would add their 2.4 MB to the
    // program's memory before its first window, and again while being read.
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        const QByteArray wav =
            QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
        return decode(name, wav, why, true);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (why)
            *why = QStringLiteral("no embedded sound named %1").arg(name);
        return std::nullopt;
    }
    return decode(name, file.readAll(), why, false);
}

CueSound silence(int milliseconds) {
    CueSound sound;
    sound.name = QStringLiteral("silence");
    sound.format.setSampleRate(44100);
    sound.format.setChannelCount(2);
    sound.format.setSampleFormat(QAudioFormat::Int16);
    sound.frames = sound.format.framesForDuration(qint64{milliseconds} * 1000);
    sound.pcm = QByteArray(sound.format.bytesForFrames(sound.frames), '\0');
    return sound;
}

} // namespace gorlo
