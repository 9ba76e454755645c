// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cues/cue_playback_format.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace gorlo {

namespace {

constexpr int playbackRate = 44100;
constexpr int playbackChannels = 2;
// Input samples on each side of an output sample that the interpolator weighs.
constexpr int halfTaps = 16;

// Blackman-windowed sinc, `x` in input samples from the output sample, `cutoff` a fraction of the
// input's Nyquist frequency.
double kernel(double x, double cutoff) {
    if (std::abs(x) >= halfTaps)
        return 0;
    const double window = 0.42 + 0.5 * std::cos(std::numbers::pi * x / halfTaps) +
                          0.08 * std::cos(2 * std::numbers::pi * x / halfTaps);
    const double t = std::numbers::pi * cutoff * x;
    const double sinc = t == 0 ? 1.0 : std::sin(t) / t;
    return cutoff * sinc * window;
}

// One channel at another rate. The weights of the input samples around an output sample depend only
// on where that sample falls between two input samples; at a rate that divides the playback rate
// (FAUTE's 11025 Hz) there are a handful of such places, so each set of weights is computed once and
// reused, exactly as the kernel gives it: the sound is the same to the last bit, made in a fraction
// of the time. Other rates keep at most `cachedPlaces` sets and compute the rest as they come. Each
// output sample goes to `put` as soon as it is made, so that no second copy of the sound is held.
template <typename Put> void resample(const std::vector<double>& in, int inRate, qint64 outFrames, Put put) {
    using Weights = std::array<double, 2 * halfTaps>;
    constexpr std::size_t cachedPlaces = 256;
    const double step = double(inRate) / playbackRate;
    // Going down, the band above the new Nyquist frequency is filtered out first.
    const double cutoff = std::min(1.0, double(playbackRate) / inRate);
    const qint64 inFrames = qint64(in.size());
    // Weight j is for input sample centre - halfTaps + 1 + j; t - k is exact, so a place met again
    // gives the very same kernel arguments.
    std::map<double, Weights> weightsAt;
    Weights uncached{};
    for (qint64 n = 0; n < outFrames; ++n) {
        const double t = double(n) * step;
        const qint64 centre = qint64(std::floor(t));
        const qint64 firstTap = centre - halfTaps + 1;
        const double place = t - double(centre);
        const Weights* weights = nullptr;
        if (const auto found = weightsAt.find(place); found != weightsAt.end()) {
            weights = &found->second;
        } else {
            Weights& made = weightsAt.size() < cachedPlaces ? weightsAt[place] : uncached;
            for (std::size_t j = 0; j < made.size(); ++j)
                made[j] = kernel(t - double(firstTap + qint64(j)), cutoff);
            weights = &made;
        }
        double sum = 0;
        for (qint64 k = std::max<qint64>(0, firstTap); k <= std::min(inFrames - 1, centre + halfTaps); ++k)
            sum += in[std::size_t(k)] * (*weights)[std::size_t(k - firstTap)];
        put(n, sum);
    }
}

qint16 toInt16(double v) {
    return qint16(std::clamp(std::round(v * 32768), -32768.0, 32767.0));
}

} // namespace

QAudioFormat playbackFormat() {
    QAudioFormat format;
    format.setSampleRate(playbackRate);
    format.setChannelCount(playbackChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

double sampleValue(const QAudioFormat& format, const char* sample) {
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
        return (double(*reinterpret_cast<const quint8*>(sample)) - 128) / 128;
    case QAudioFormat::Int16:
        return double(qFromLittleEndian<qint16>(sample)) / 32768;
    case QAudioFormat::Int32:
        return double(qFromLittleEndian<qint32>(sample)) / 2147483648.0;
    case QAudioFormat::Float:
        return double(qFromLittleEndian<float>(sample));
    default:
        return 0;
    }
}

CueSound toPlaybackFormat(const CueSound& sound) {
    const QAudioFormat& from = sound.format;
    if (from == playbackFormat() || !from.isValid() || from.channelCount() < 1)
        return sound;
    const int frameBytes = from.bytesPerFrame();
    const int sampleBytes = from.bytesPerSample();
    const qint64 inFrames = std::min<qint64>(sound.frames, sound.pcm.size() / frameBytes);

    CueSound out;
    out.name = sound.name;
    out.format = playbackFormat();
    out.frames = inFrames * playbackRate / from.sampleRate();
    out.pcm = QByteArray(out.format.bytesForFrames(out.frames), Qt::Uninitialized);
    auto* pcm = reinterpret_cast<qint16*>(out.pcm.data());

    // Each input channel feeds its own output channel, and the last one every output channel past it
    // (both, for a mono sound): it is read and resampled once, one channel at a time, straight into
    // the output, as a long cue's samples in doubles are megabytes.
    for (int source = 0; source < std::min(from.channelCount(), playbackChannels); ++source) {
        const int lastChannel = source == from.channelCount() - 1 ? playbackChannels - 1 : source;
        const auto input = [&](qint64 f) {
            return sampleValue(from, sound.pcm.constData() + f * frameBytes + source * sampleBytes);
        };
        const auto write = [&](qint64 f, double value) {
            const qint16 sample = toInt16(value);
            for (int c = source; c <= lastChannel; ++c)
                pcm[f * playbackChannels + c] = sample;
        };
        if (from.sampleRate() == playbackRate) {
            for (qint64 f = 0; f < out.frames; ++f)
                write(f, input(f));
            continue;
        }
        std::vector<double> samples(static_cast<std::size_t>(inFrames));
        for (qint64 f = 0; f < inFrames; ++f)
            samples[std::size_t(f)] = input(f);
        resample(samples, from.sampleRate(), out.frames, write);
    }
    return out;
}

} // namespace gorlo
