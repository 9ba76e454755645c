// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clients/wine/driver/cue_recogniser.h"

#include "sound/wav_reader.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <optional>

namespace gorlo::testkit {

namespace {

using Frame = std::int64_t;

// About -60 dBFS: the null sink gives exact zeros when nothing plays.
constexpr float audible = 0.001f;
// A cue is recognised by its first 20 ms, and followed in blocks of 10 ms.
constexpr Frame onsetWindow = 882;
constexpr Frame block = 441;
constexpr float onsetLikeness = 0.85f;
constexpr float blockLikeness = 0.6f;
// Wine ends an 8-bit sound played with PlaySoundW on a short run at full-scale negative level, a click
// of its own that no cue holds: up to this long, it is Wine's.
constexpr Frame longestClick = 1323; // 30 ms
constexpr float fullScaleNegative = -0.9f;
constexpr Frame rippleFrames = 32;
constexpr Frame clickOnset = 64;
// How far a busy player may jump in a cue, and how long it may fall silent, before the sound counts
// as another.
constexpr Frame dropSearch = 8820;      // 200 ms
constexpr Frame longestDropout = 13230; // 300 ms
constexpr Frame shortestDropout = 16;
// About -30 dBFS: the cues start far louder, and end in fades far fainter.
constexpr float faintLevel = 0.03f;
constexpr Frame fadeSlack = 4410; // 100 ms

std::vector<float> monoAtSampleRate(const sound::WavSound& wav) {
    const auto& f = wav.format;
    std::vector<float> mono(wav.frames);
    const int bytes = f.bitsPerSample / 8;
    for (std::size_t i = 0; i < wav.frames; ++i) {
        float sum = 0;
        for (int c = 0; c < f.channels; ++c) {
            const std::uint8_t* s = wav.samples.data() + i * f.blockAlign + std::size_t(c * bytes);
            sum += bytes == 1 ? (float(s[0]) - 128) / 128 : float(std::int16_t(s[0] | s[1] << 8)) / 32768;
        }
        mono[i] = sum / float(f.channels);
    }
    if (int(f.sampleRate) == CueRecogniser::sampleRate) {
        return mono;
    }
    // Linear interpolation up to the recording's rate, as a mixer would.
    const double step = double(f.sampleRate) / CueRecogniser::sampleRate;
    std::vector<float> resampled(std::size_t(double(mono.size()) / step));
    for (std::size_t i = 0; i < resampled.size(); ++i) {
        const double at = double(i) * step;
        const std::size_t k = std::size_t(at);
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
    return aa > 0 && bb > 0 ? float(ab / std::sqrt(aa * bb)) : 0.0f;
}

float mean(const float* a, Frame length) {
    double sum = 0;
    for (Frame i = 0; i < length; ++i) {
        sum += a[i];
    }
    return float(sum / double(length));
}

float peak(const float* a, Frame length) {
    float p = 0;
    for (Frame i = 0; i < length; ++i) {
        p = std::max(p, std::abs(a[i]));
    }
    return p;
}

float rms(const float* a, Frame length) {
    double sum = 0;
    for (Frame i = 0; i < length; ++i) {
        sum += double(a[i]) * a[i];
    }
    return length > 0 ? float(std::sqrt(sum / double(length))) : 0.0f;
}

} // namespace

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
        if (!wav.ok() || (wav.sound.format.bitsPerSample != 8 && wav.sound.format.bitsPerSample != 16)) {
            *why = file.fileName() + QStringLiteral(": not a sound of 8 or 16 bits");
            return false;
        }
        references_.push_back({name, monoAtSampleRate(wav.sound)});
    }
    return true;
}

std::vector<HeardCue> CueRecogniser::recognise(const std::vector<std::int16_t>& stereo, Frame fromFrame,
                                               QStringList* unexplained) const {
    const Frame frames = Frame(stereo.size() / 2);
    std::vector<float> heard(static_cast<std::size_t>(frames));
    for (Frame i = 0; i < frames; ++i) {
        heard[std::size_t(i)] =
            (float(stereo[std::size_t(2 * i)]) + float(stereo[std::size_t(2 * i + 1)])) / 65536;
    }
    const auto loud = [&](Frame f) { return std::abs(heard[std::size_t(f)]) > audible; };
    // Times in the messages count from `fromFrame`, as the caller does.
    const auto seconds = [fromFrame](Frame f) {
        return QString::number(double(f - fromFrame) / sampleRate, 'f', 3);
    };

    // The cue, and where it starts, whose beginning best matches the sound near `around`.
    struct Onset {
        const Reference* reference = nullptr;
        Frame at = 0;
        float likeness = 0;
        Frame inCue = 0; // the cue's frame heard at `at`
    };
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

    // The cue, and where in it, that the sound at `at` continues.
    const auto continuationAt = [&](Frame at) {
        Onset best;
        for (const Reference& r : references_) {
            const Frame window = std::min<Frame>(onsetWindow, Frame(r.mono.size()));
            for (Frame inCue = 0;
                 inCue <= dropSearch && inCue + window <= Frame(r.mono.size()) && at + window <= frames;
                 ++inCue) {
                const float l = likeness(&heard[std::size_t(at)], &r.mono[std::size_t(inCue)], window);
                if (l > best.likeness) {
                    best = {&r, at, l, inCue};
                }
            }
        }
        return best;
    };

    // Where the sound resumes after the first dropout between two frames (a few silent
    // milliseconds), or -1.
    const auto afterDropout = [&](Frame from, Frame to) -> Frame {
        Frame quiet = 0;
        for (Frame f = std::max<Frame>(from, 0); f < std::min(to, frames); ++f) {
            if (!loud(f)) {
                ++quiet;
            } else if (quiet >= shortestDropout) {
                return f;
            } else {
                quiet = 0;
            }
        }
        return -1;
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
        // Wine's click: a step down to full-scale negative level, with the ripples of the resampler
        // on its way down and back.
        Frame step = start;
        while (step < std::min(start + clickOnset, frames) && heard[std::size_t(step)] >= fullScaleNegative) {
            ++step;
        }
        if (step < frames && heard[std::size_t(step)] < fullScaleNegative) {
            Frame clickEnd = step;
            while (clickEnd + rippleFrames <= frames &&
                   mean(&heard[std::size_t(clickEnd)], rippleFrames) < fullScaleNegative) {
                clickEnd += rippleFrames;
            }
            if (clickEnd - start > longestClick) {
                unexplained->append(
                    QStringLiteral("%1 s of full-scale negative level at %2 s")
                        .arg(QString::number(double(clickEnd - start) / sampleRate, 'f', 3), seconds(start)));
            }
            pos = clickEnd;
            const Frame ripplesEnd = std::min(clickEnd + 4 * rippleFrames, frames);
            while (pos < ripplesEnd && loud(pos)) {
                ++pos;
            }
            soundGoesOn = pos < frames && loud(pos);
            continue;
        }
        Onset onset =
            soundGoesOn ? bestOnset(start - block, start + block) : bestOnset(start - 300, start + 100);
        if (!onset.reference || onset.likeness < onsetLikeness) {
            // The player may run dry in the first milliseconds of a cue: the cue goes on after a
            // short gap, from a little further on in it.
            Frame gap = start;
            while (gap < std::min(start + onsetWindow, frames - block) &&
                   rms(&heard[std::size_t(gap)], 88) > 0) {
                gap += 88;
            }
            Frame after = gap;
            while (after < std::min(gap + 2 * block, frames) && !loud(after)) {
                ++after;
            }
            if (after > gap + 44 && after < std::min(gap + 2 * block, frames)) {
                const Onset later = continuationAt(after);
                if (later.likeness > onset.likeness) {
                    onset = later;
                }
            }
        }
        // The game plays its cues at full volume: a sound far fainter than the cue it looks like is
        // not that cue (the fading drone of one cue can have the shape of another's opening).
        if (onset.reference) {
            const std::vector<float>& opening = onset.reference->mono;
            const Frame window = std::min<Frame>(onsetWindow, Frame(opening.size()) - onset.inCue);
            if (onset.at + window > frames || rms(&heard[std::size_t(onset.at)], window) <
                                                  rms(&opening[std::size_t(onset.inCue)], window) / 3) {
                onset.likeness = 0;
            }
        }
        if (!onset.reference || onset.likeness < onsetLikeness) {
            if (start + onsetWindow + block > frames) {
                break; // still arriving
            }
            // The last moments of a cue that Wine cut off, stopped a few milliseconds after it
            // stopped matching; or the faint end of a cue's fade, where a dropout leaves too little
            // to match.
            Frame tailEnd = start;
            float tailPeak = 0;
            while (tailEnd + block <= frames && rms(&heard[std::size_t(tailEnd)], block) >= audible) {
                tailPeak = std::max(tailPeak, peak(&heard[std::size_t(tailEnd)], block));
                tailEnd += block;
            }
            const bool faint = tailPeak < faintLevel;
            const bool rightAfterCue = !cues.empty() && start - cues.back().endFrame <= longestDropout;
            if (rightAfterCue && (tailEnd - start < 2 * block || faint)) {
                HeardCue& last = cues.back();
                tailEnd = std::max(tailEnd, start + 1);
                last.endFrame = tailEnd;
                last.whole =
                    last.whole || (faint && last.unheardFrames <= tailEnd - last.matchedEndFrame + fadeSlack);
                pos = tailEnd;
                soundGoesOn = false;
                continue;
            }
            unexplained->append(QStringLiteral("a sound like none of the cues at %1 s (at best %2 alike)")
                                    .arg(seconds(start))
                                    .arg(double(onset.likeness), 0, 'f', 2));
            // Skip to the next silence.
            pos = start;
            while (pos < frames &&
                   (loud(pos) || (pos + block < frames && rms(&heard[std::size_t(pos)], block) > audible))) {
                pos += block;
            }
            soundGoesOn = false;
            continue;
        }
        // Follow the cue while the sound keeps its shape. A machine this busy makes Wine's player
        // run dry now and then: the sound stops for a moment (a gap in the recording), or goes on
        // from a little further on in the cue (a piece lost); neither is a fault of the game's.
        const std::vector<float>& ref = onset.reference->mono;
        const Frame refFrames = Frame(ref.size());
        Frame hp = onset.at;    // in the recording
        Frame rp = onset.inCue; // in the cue
        Frame silentRun = 0;
        bool arriving = false;
        while (rp < refFrames) {
            const Frame length = std::min(block, refFrames - rp);
            if (hp + length + dropSearch > frames) {
                arriving = true;
                break;
            }
            const float* h = &heard[std::size_t(hp)];
            if (rms(h, length) < audible) {
                if (rms(&ref[std::size_t(rp)], length) < audible) {
                    hp += length;
                    rp += length;
                    silentRun = 0;
                    continue;
                }
                // The player ran dry, or the cue was cut off and silence follows.
                silentRun += length;
                hp += length;
                if (silentRun > longestDropout) {
                    hp -= silentRun;
                    break;
                }
                continue;
            }
            silentRun = 0;
            bool same = false;
            for (Frame lag = -2; lag <= 2 && !same; ++lag) {
                if (hp + lag >= 0 && likeness(h + lag, &ref[std::size_t(rp)], length) >= blockLikeness) {
                    same = true;
                    hp += lag + length;
                    rp += length;
                }
            }
            if (same) {
                continue;
            }
            // A piece lost or repeated, or a dropout of a few milliseconds: the recording goes on from
            // elsewhere near in the cue.
            float best = 0;
            Frame bestRp = -1, bestHp = hp;
            const Frame resumed = afterDropout(hp, hp + longestDropout);
            // A window of 20 ms tells the place in the cue best; one of 10 ms fits between the
            // dropouts of a player that keeps running dry.
            for (const Frame window :
                 {std::min<Frame>(2 * block, refFrames - rp), std::min<Frame>(block, refFrames - rp)}) {
                for (const Frame from : {hp, resumed}) {
                    if (from < 0 || from + window > frames || window < block / 2) {
                        continue;
                    }
                    for (Frame r = std::max<Frame>(rp - dropSearch, 0);
                         r + window <= refFrames && r <= rp + dropSearch; ++r) {
                        const float l = likeness(&heard[std::size_t(from)], &ref[std::size_t(r)], window);
                        if (l > best) {
                            best = l;
                            bestRp = r;
                            bestHp = from;
                        }
                    }
                }
                if (best >= onsetLikeness) {
                    break;
                }
            }
            if (best < onsetLikeness) {
                break; // another sound: this one was cut off
            }
            rp = bestRp;
            hp = bestHp;
        }
        if (arriving) {
            break;
        }
        if (hp <= start) {
            unexplained->append(QStringLiteral("%1 begins at %2 s but does not go on")
                                    .arg(onset.reference->name, seconds(onset.at)));
            pos = start + block;
            soundGoesOn = false;
            continue;
        }
        cues.push_back(
            {onset.reference->name, std::min(start, onset.at), hp, rp >= refFrames, refFrames - rp, hp});
        pos = hp;
        soundGoesOn = rp < refFrames && hp < frames &&
                      rms(&heard[std::size_t(hp)], std::min(block, frames - hp)) > audible;
    }
    return cues;
}

} // namespace gorlo::testkit
