// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cue_recogniser.h"

#include "wav_reader.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <optional>

namespace gorlo::testkit {

namespace {

using Frame = std::int64_t;

// About -60 dBFS: the null sink gives exact zeros when nothing plays.
constexpr float audible = 0.001f;
// A cue is recognised by its first 50 ms, and followed in blocks of 10 ms.
constexpr Frame onsetWindow = 2205;
constexpr Frame block = 441;
// The beginning must match closely, as it decides which cue this is. Later blocks only confirm a
// cue already chosen, so they may differ more.
constexpr float onsetLikeness = 0.85f;
constexpr float blockLikeness = 0.6f;
// Wine ends an 8-bit sound played with PlaySoundW on a short run at full-scale negative level, a click
// of its own that no cue holds: up to this long, it is Wine's.
constexpr Frame longestClick = 1323; // 30 ms
constexpr float fullScaleNegative = -0.95f;

// Brings a cue to the form recognise() gives the recording, one float channel within -1 to 1 at
// the same rate, so that the two can be compared frame by frame.
std::vector<float> monoAtSampleRate(const sound::WavSound& wav) {
    const auto& f = wav.format;
    std::vector<float> mono(wav.frames);
    const int bytes = f.bitsPerSample / 8;
    for (std::size_t i = 0; i < wav.frames; ++i) {
        float sum = 0;
        for (int c = 0; c < f.channels; ++c) {
            const std::uint8_t* s = wav.samples.data() + i * f.blockAlign + std::size_t(c * bytes);
            // Samples of 8 bits are unsigned around 128, so 192 becomes 0.5; those of 16 bits are
            // signed with the low byte first, so the bytes 0x00 0x40 make 16384 and also 0.5.
            sum += bytes == 1 ? (float(s[0]) - 128) / 128 : float(std::int16_t(s[0] | s[1] << 8)) / 32768;
        }
        mono[i] = sum / float(f.channels);
    }
    if (int(f.sampleRate) == CueRecogniser::sampleRate) {
        return mono;
    }
    // Linear interpolation up to the recording's rate, as a mixer would.
    const double step = double(f.sampleRate) / CueRecogniser::sampleRate;
    // At half the recording's rate the step is 0.5, and 1000 frames become 2000; frame 3 then
    // falls at 1.5, midway between samples 1 and 2.
    std::vector<float> resampled(std::size_t(double(mono.size()) / step));
    for (std::size_t i = 0; i < resampled.size(); ++i) {
        const double at = double(i) * step;
        const std::size_t k = std::size_t(at);
        // The last sample has no successor and stands in for it, so the end stays level instead of
        // reading past the data.
        const float next = k + 1 < mono.size() ? mono[k + 1] : mono[k];
        resampled[i] = mono[k] + float(at - double(k)) * (next - mono[k]);
    }
    return resampled;
}

// How alike two stretches are, whatever their volume: 1 the same shape, 0 unrelated.
float likeness(const float* a, const float* b, Frame length) {
    double ab = 0, aa = 0, bb = 0;
    for (Frame i = 0; i < length; ++i) {
        ab += double(a[i]) * b[i];
        aa += double(a[i]) * a[i];
        bb += double(b[i]) * b[i];
    }
    // Silence on either side would divide by zero and counts as unrelated. A shape turned upside
    // down gives a negative result, down to -1.
    return aa > 0 && bb > 0 ? float(ab / std::sqrt(aa * bb)) : 0.0f;
}

float rms(const float* a, Frame length) {
    double sum = 0;
    for (Frame i = 0; i < length; ++i) {
        sum += double(a[i]) * a[i];
    }
    return length > 0 ? float(std::sqrt(sum / double(length))) : 0.0f;
}

} // namespace

// Adds to the references already held, and stops at the first bad file with those before it kept.
// The order of names matters only for ties, where bestOnset keeps the earlier cue.
bool CueRecogniser::load(const QString& folder, const QStringList& names, QString* why) {
    for (const QString& name : names) {
        QFile file(folder + '/' + name + QStringLiteral(".wav"));
        if (!file.open(QIODevice::ReadOnly)) {
            *why = file.fileName() + QStringLiteral(": ") + file.errorString();
            return false;
        }
        const QByteArray bytes = file.readAll();
        const sound::WavResult wav = sound::readWav(
            {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
        // monoAtSampleRate reads whatever is not 8 bits as 16, so other widths must be refused
        // here.
        if (!wav.ok() || (wav.sound.format.bitsPerSample != 8 && wav.sound.format.bitsPerSample != 16)) {
            *why = file.fileName() + QStringLiteral(": not a sound of 8 or 16 bits");
            return false;
        }
        references_.push_back({name, monoAtSampleRate(wav.sound)});
    }
    return true;
}

// Walks the recording once: find where sound begins, set aside Wine's click, choose the cue whose
// opening fits best, then follow it block by block to its end or to where another sound takes
// over. A cue that the recording does not yet hold to its end is left out, so a later call on a
// longer recording can report it.
std::vector<HeardCue> CueRecogniser::recognise(const std::vector<std::int16_t>& stereo, Frame fromFrame,
                                               QStringList* unexplained) const {
    const Frame frames = Frame(stereo.size() / 2);
    std::vector<float> heard(static_cast<std::size_t>(frames));
    for (Frame i = 0; i < frames; ++i) {
        // Dividing by 65536 both averages the two channels and scales 16-bit samples to the range
        // -1 to 1.
        heard[std::size_t(i)] =
            (float(stereo[std::size_t(2 * i)]) + float(stereo[std::size_t(2 * i + 1)])) / 65536;
    }
    const auto loud = [&](Frame f) { return std::abs(heard[std::size_t(f)]) > audible; };
    const auto seconds = [](Frame f) { return QString::number(double(f) / sampleRate, 'f', 3); };

    // The cue, and where it starts, whose beginning best matches the sound near `around`.
    struct Onset {
        const Reference* reference = nullptr;
        Frame at = 0;
        float likeness = 0;
    };
    // Tries each cue at each frame from `from` to `to`. A cue shorter than the onset window is
    // compared over its whole length. The reference stays null when nothing has a positive
    // likeness.
    const auto bestOnset = [&](Frame from, Frame to) {
        Onset best;
        for (const Reference& r : references_) {
            const Frame window = std::min<Frame>(onsetWindow, Frame(r.mono.size()));
            for (Frame at = std::max<Frame>(from, 0); at <= to && at + window <= frames; ++at) {
                const float l = likeness(&heard[std::size_t(at)], r.mono.data(), window);
                if (l > best.likeness) {
                    best = {&r, at, l};
                }
            }
        }
        return best;
    };

    std::vector<HeardCue> cues;
    Frame pos = std::max<Frame>(fromFrame, 0);
    bool soundGoesOn = false; // the last cue was cut off by another, with no silence between
    while (pos < frames) {
        Frame start = pos;
        if (!soundGoesOn) {
            while (start < frames && !loud(start)) {
                ++start;
            }
            if (start >= frames) {
                break;
            }
        }
        // Wine's click.
        Frame clickEnd = start;
        while (clickEnd < frames && heard[std::size_t(clickEnd)] < fullScaleNegative) {
            ++clickEnd;
        }
        if (clickEnd > start) {
            // A longer stretch is reported but still skipped, so the search goes on after it.
            if (clickEnd - start > longestClick) {
                unexplained->append(QStringLiteral("%1 s of full-scale negative level at %2 s")
                                        .arg(seconds(clickEnd - start), seconds(start)));
            }
            pos = clickEnd;
            soundGoesOn = clickEnd < frames && loud(clickEnd);
            continue;
        }
        // After silence, `start` is the first audible frame, and a cue's quiet opening may lie
        // before it, hence the longer reach backwards. After a cut, the change is known only to
        // within a block, so the search reaches one block each way.
        const Onset onset =
            soundGoesOn ? bestOnset(start - block, start + block) : bestOnset(start - 300, start + 100);
        if (!onset.reference || onset.likeness < onsetLikeness) {
            if (start + onsetWindow + block > frames) {
                break; // still arriving
            }
            unexplained->append(QStringLiteral("a sound like none of the cues at %1 s (at best %2 alike)")
                                    .arg(seconds(start))
                                    .arg(double(onset.likeness), 0, 'f', 2));
            // Skip to the next silence.
            pos = start;
            // A wave passes through zero even while it plays, so one quiet frame is not silence:
            // the 10 ms that follow must be quiet as well.
            while (pos < frames &&
                   (loud(pos) || (pos + block < frames && rms(&heard[std::size_t(pos)], block) > audible))) {
                pos += block;
            }
            soundGoesOn = false;
            continue;
        }
        // Follow the cue while the sound keeps its shape.
        const std::vector<float>& ref = onset.reference->mono;
        const Frame refFrames = Frame(ref.size());
        Frame at = onset.at; // where the reference's first frame lies in the recording
        Frame k = 0;
        float gain = 0;
        {
            const Frame window = std::min<Frame>(onsetWindow, refFrames);
            double ab = 0, bb = 0;
            for (Frame i = 0; i < window; ++i) {
                ab += double(heard[std::size_t(at + i)]) * ref[std::size_t(i)];
                bb += double(ref[std::size_t(i)]) * ref[std::size_t(i)];
            }
            // The volume that best fits the cue to what was heard: a cue played at half volume
            // gives 0.5. Likeness ignores volume, so the level checks below need this.
            gain = bb > 0 ? float(ab / bb) : 1.0f;
        }
        bool arriving = false;
        while (k < refFrames) {
            const Frame length = std::min(block, refFrames - k);
            if (at + k + length > frames) {
                arriving = true;
                break;
            }
            const float* h = &heard[std::size_t(at + k)];
            const float* r = &ref[std::size_t(k)];
            const float refLevel = rms(r, length) * gain;
            const float heardLevel = rms(h, length);
            bool same = false;
            // Near silence the shape is mostly noise and likeness means little, so a quiet block
            // of the cue only asks that the recording be quiet too.
            if (refLevel < 4 * audible) {
                same = heardLevel < 8 * audible;
            } else {
                // Allows the recording to slip by up to two frames a block against the reference.
                // The first lag that fits is kept in `at`, so later blocks start from the
                // corrected place.
                for (Frame lag = -2; lag <= 2 && !same; ++lag) {
                    if (at + k + lag >= 0 && at + k + lag + length <= frames &&
                        likeness(h + lag, r, length) >= blockLikeness) {
                        same = true;
                        at += lag;
                    }
                }
                // The shape alone would accept a much louder or fainter sound. With an expected
                // level of 0.1, the heard one must lie between 0.025 and 0.4.
                same = same && heardLevel > refLevel / 4 && heardLevel < refLevel * 4;
            }
            if (!same) {
                break;
            }
            k += length;
        }
        // The cue may still be playing where the recording ends, so it is not reported as cut off.
        if (arriving) {
            break;
        }
        const Frame end = at + k;
        // The start stays where the onset was found, while the end includes the lags followed
        // since. The last value is true only if the cue was followed through to its final frame.
        cues.push_back({onset.reference->name, onset.at, end, k >= refFrames});
        pos = end;
        // Sound that continues after an unfinished cue means another took over, so the next pass
        // looks for an onset right here instead of skipping silence first.
        soundGoesOn = k < refFrames && end < frames &&
                      rms(&heard[std::size_t(end)], std::min(block, frames - end)) > audible;
    }
    return cues;
}

} // namespace gorlo::testkit
