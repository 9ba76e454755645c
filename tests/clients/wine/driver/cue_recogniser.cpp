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

class CueRecogniser::Recording {
  public:
    Recording(const std::vector<Reference>& references, const std::vector<std::int16_t>& stereo,
              Frame fromFrame, QStringList* unexplained)
        : references_(references), frames_(Frame(stereo.size() / 2)), fromFrame_(fromFrame),
          unexplained_(unexplained), pos_(std::max<Frame>(fromFrame, 0)) {
        heard_.resize(static_cast<std::size_t>(frames_));
        for (Frame i = 0; i < frames_; ++i) {
            heard_[std::size_t(i)] =
                (float(stereo[std::size_t(2 * i)]) + float(stereo[std::size_t(2 * i + 1)])) / 65536;
        }
    }

    // Each stretch of sound in turn: Wine's click, a cue followed to where it stops matching, the tail
    // of the cue before, or a sound that is none of them.
    std::vector<HeardCue> recognise() {
        while (pos_ < frames_) {
            Frame start = pos_;
            if (!soundGoesOn_) {
                start = nextLoud(pos_);
                if (start >= frames_) {
                    break;
                }
            }
            if (skipWineClick(start)) {
                continue;
            }
            const Onset onset = findOnset(start);
            if (!recognised(onset)) {
                if (start + onsetWindow + block > frames_) {
                    break; // still arriving
                }
                if (!absorbTail(start)) {
                    skipUnexplained(start, onset.likeness);
                }
                continue;
            }
            const std::optional<Place> end = followCue(onset);
            if (!end) {
                break; // still arriving
            }
            if (end->hp <= start) {
                skipFalseStart(start, onset);
                continue;
            }
            addCue(start, onset, *end);
        }
        return std::move(cues_);
    }

  private:
    // The cue, and where in it, that the sound at `at` matches.
    struct Onset {
        const Reference* reference = nullptr;
        Frame at = 0;
        float likeness = 0;
        Frame inCue = 0; // the cue's frame heard at `at`
    };
    // A place in the recording, and the cue's frame heard there.
    struct Place {
        Frame hp = 0;
        Frame rp = 0;
    };

    bool loud(Frame f) const { return std::abs(heard_[std::size_t(f)]) > audible; }

    // Times in the messages count from `fromFrame`, as the caller does.
    QString seconds(Frame f) const { return QString::number(double(f - fromFrame_) / sampleRate, 'f', 3); }

    static bool recognised(const Onset& onset) { return onset.reference && onset.likeness >= onsetLikeness; }

    Frame nextLoud(Frame from) const {
        Frame f = from;
        while (f < frames_ && !loud(f)) {
            ++f;
        }
        return f;
    }

    // The cue, and where it starts, whose beginning best matches the sound between two frames.
    Onset bestOnset(Frame from, Frame to) const {
        Onset best;
        for (const Reference& r : references_) {
            const Frame window = std::min<Frame>(onsetWindow, Frame(r.mono.size()));
            for (Frame at = std::max<Frame>(from, 0); at <= to && at + window <= frames_; ++at) {
                const float l = likeness(&heard_[std::size_t(at)], r.mono.data(), window);
                if (l > best.likeness) {
                    best = {&r, at, l};
                }
            }
        }
        return best;
    }

    // The cue, and where in it, that the sound at `at` continues.
    Onset continuationAt(Frame at) const {
        Onset best;
        for (const Reference& r : references_) {
            const Frame window = std::min<Frame>(onsetWindow, Frame(r.mono.size()));
            for (Frame inCue = 0;
                 inCue <= dropSearch && inCue + window <= Frame(r.mono.size()) && at + window <= frames_;
                 ++inCue) {
                const float l = likeness(&heard_[std::size_t(at)], &r.mono[std::size_t(inCue)], window);
                if (l > best.likeness) {
                    best = {&r, at, l, inCue};
                }
            }
        }
        return best;
    }

    // Where the sound resumes after the first dropout between two frames (a few silent
    // milliseconds), or -1.
    Frame afterDropout(Frame from, Frame to) const {
        Frame quiet = 0;
        for (Frame f = std::max<Frame>(from, 0); f < std::min(to, frames_); ++f) {
            if (!loud(f)) {
                ++quiet;
            } else if (quiet >= shortestDropout) {
                return f;
            } else {
                quiet = 0;
            }
        }
        return -1;
    }

    // Wine's click: a step down to full-scale negative level, with the ripples of the resampler on its
    // way down and back. Passes over it if the sound at `start` is one.
    bool skipWineClick(Frame start) {
        Frame step = start;
        while (step < std::min(start + clickOnset, frames_) &&
               heard_[std::size_t(step)] >= fullScaleNegative) {
            ++step;
        }
        if (step >= frames_ || heard_[std::size_t(step)] >= fullScaleNegative) {
            return false;
        }
        Frame clickEnd = step;
        while (clickEnd + rippleFrames <= frames_ &&
               mean(&heard_[std::size_t(clickEnd)], rippleFrames) < fullScaleNegative) {
            clickEnd += rippleFrames;
        }
        if (clickEnd - start > longestClick) {
            unexplained_->append(
                QStringLiteral("%1 s of full-scale negative level at %2 s")
                    .arg(QString::number(double(clickEnd - start) / sampleRate, 'f', 3), seconds(start)));
        }
        pos_ = clickEnd;
        const Frame ripplesEnd = std::min(clickEnd + 4 * rippleFrames, frames_);
        while (pos_ < ripplesEnd && loud(pos_)) {
            ++pos_;
        }
        soundGoesOn_ = pos_ < frames_ && loud(pos_);
        return true;
    }

    // The player may run dry in the first milliseconds of a cue: the cue goes on after a short gap,
    // from a little further on in it.
    std::optional<Onset> afterEarlyGap(Frame start) const {
        Frame gap = start;
        while (gap < std::min(start + onsetWindow, frames_ - block) &&
               rms(&heard_[std::size_t(gap)], 88) > 0) {
            gap += 88;
        }
        Frame after = gap;
        while (after < std::min(gap + 2 * block, frames_) && !loud(after)) {
            ++after;
        }
        if (after > gap + 44 && after < std::min(gap + 2 * block, frames_)) {
            return continuationAt(after);
        }
        return std::nullopt;
    }

    // The game plays its cues at full volume: a sound far fainter than the cue it looks like is not
    // that cue (the fading drone of one cue can have the shape of another's opening).
    bool fainterThanCue(const Onset& onset) const {
        const std::vector<float>& opening = onset.reference->mono;
        const Frame window = std::min<Frame>(onsetWindow, Frame(opening.size()) - onset.inCue);
        return onset.at + window > frames_ || rms(&heard_[std::size_t(onset.at)], window) <
                                                  rms(&opening[std::size_t(onset.inCue)], window) / 3;
    }

    // The cue whose start the sound at `start` matches best; a likeness of 0 if it is far too faint.
    Onset findOnset(Frame start) const {
        Onset onset =
            soundGoesOn_ ? bestOnset(start - block, start + block) : bestOnset(start - 300, start + 100);
        if (!recognised(onset)) {
            const std::optional<Onset> later = afterEarlyGap(start);
            if (later && later->likeness > onset.likeness) {
                onset = *later;
            }
        }
        if (onset.reference && fainterThanCue(onset)) {
            onset.likeness = 0;
        }
        return onset;
    }

    // The last moments of a cue that Wine cut off, stopped a few milliseconds after it stopped
    // matching; or the faint end of a cue's fade, where a dropout leaves too little to match. Adds the
    // sound at `start` to the cue before if it is one.
    bool absorbTail(Frame start) {
        Frame tailEnd = start;
        float tailPeak = 0;
        while (tailEnd + block <= frames_ && rms(&heard_[std::size_t(tailEnd)], block) >= audible) {
            tailPeak = std::max(tailPeak, peak(&heard_[std::size_t(tailEnd)], block));
            tailEnd += block;
        }
        const bool faint = tailPeak < faintLevel;
        const bool rightAfterCue = !cues_.empty() && start - cues_.back().endFrame <= longestDropout;
        if (!rightAfterCue || (tailEnd - start >= 2 * block && !faint)) {
            return false;
        }
        HeardCue& last = cues_.back();
        tailEnd = std::max(tailEnd, start + 1);
        last.endFrame = tailEnd;
        last.whole =
            last.whole || (faint && last.unheardFrames <= tailEnd - last.matchedEndFrame + fadeSlack);
        pos_ = tailEnd;
        soundGoesOn_ = false;
        return true;
    }

    // A sound like none of the cues: reported, and passed over to the next silence.
    void skipUnexplained(Frame start, float bestLikeness) {
        unexplained_->append(QStringLiteral("a sound like none of the cues at %1 s (at best %2 alike)")
                                 .arg(seconds(start))
                                 .arg(double(bestLikeness), 0, 'f', 2));
        pos_ = start;
        while (pos_ < frames_ &&
               (loud(pos_) || (pos_ + block < frames_ && rms(&heard_[std::size_t(pos_)], block) > audible))) {
            pos_ += block;
        }
        soundGoesOn_ = false;
    }

    // A cue's opening that goes on as nothing: reported, and passed over by a block.
    void skipFalseStart(Frame start, const Onset& onset) {
        unexplained_->append(QStringLiteral("%1 begins at %2 s but does not go on")
                                 .arg(onset.reference->name, seconds(onset.at)));
        pos_ = start + block;
        soundGoesOn_ = false;
    }

    // The next block of the cue heard at `place`, a frame or two early or late: moves past it if so.
    bool followBlock(const std::vector<float>& ref, Place& place, Frame length) const {
        const float* h = &heard_[std::size_t(place.hp)];
        for (Frame lag = -2; lag <= 2; ++lag) {
            if (place.hp + lag >= 0 &&
                likeness(h + lag, &ref[std::size_t(place.rp)], length) >= blockLikeness) {
                place.hp += lag + length;
                place.rp += length;
                return true;
            }
        }
        return false;
    }

    // A piece lost or repeated, or a dropout of a few milliseconds: the recording goes on from
    // elsewhere near in the cue. Where, if it does.
    std::optional<Place> placeAfterLoss(const std::vector<float>& ref, Place place) const {
        const Frame refFrames = Frame(ref.size());
        float best = 0;
        Frame bestRp = -1, bestHp = place.hp;
        const Frame resumed = afterDropout(place.hp, place.hp + longestDropout);
        // A window of 20 ms tells the place in the cue best; one of 10 ms fits between the dropouts of
        // a player that keeps running dry.
        for (const Frame window : {std::min<Frame>(2 * block, refFrames - place.rp),
                                   std::min<Frame>(block, refFrames - place.rp)}) {
            for (const Frame from : {place.hp, resumed}) {
                if (from < 0 || from + window > frames_ || window < block / 2) {
                    continue;
                }
                for (Frame r = std::max<Frame>(place.rp - dropSearch, 0);
                     r + window <= refFrames && r <= place.rp + dropSearch; ++r) {
                    const float l = likeness(&heard_[std::size_t(from)], &ref[std::size_t(r)], window);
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
            return std::nullopt;
        }
        return Place{bestHp, bestRp};
    }

    // Follows the cue while the sound keeps its shape, to where it stops matching; none if the
    // recording ends first. A machine this busy makes Wine's player run dry now and then: the sound
    // stops for a moment (a gap in the recording), or goes on from a little further on in the cue (a
    // piece lost); neither is a fault of the game's.
    std::optional<Place> followCue(const Onset& onset) const {
        const std::vector<float>& ref = onset.reference->mono;
        const Frame refFrames = Frame(ref.size());
        Place place{onset.at, onset.inCue};
        Frame silentRun = 0;
        while (place.rp < refFrames) {
            const Frame length = std::min(block, refFrames - place.rp);
            if (place.hp + length + dropSearch > frames_) {
                return std::nullopt;
            }
            if (rms(&heard_[std::size_t(place.hp)], length) < audible) {
                if (rms(&ref[std::size_t(place.rp)], length) < audible) {
                    place.hp += length;
                    place.rp += length;
                    silentRun = 0;
                    continue;
                }
                // The player ran dry, or the cue was cut off and silence follows.
                silentRun += length;
                place.hp += length;
                if (silentRun > longestDropout) {
                    place.hp -= silentRun;
                    break;
                }
                continue;
            }
            silentRun = 0;
            if (followBlock(ref, place, length)) {
                continue;
            }
            const std::optional<Place> resumed = placeAfterLoss(ref, place);
            if (!resumed) {
                break; // another sound: this one was cut off
            }
            place = *resumed;
        }
        return place;
    }

    void addCue(Frame start, const Onset& onset, Place end) {
        const Frame refFrames = Frame(onset.reference->mono.size());
        cues_.push_back({onset.reference->name, std::min(start, onset.at), end.hp, end.rp >= refFrames,
                         refFrames - end.rp, end.hp});
        pos_ = end.hp;
        soundGoesOn_ = end.rp < refFrames && end.hp < frames_ &&
                       rms(&heard_[std::size_t(end.hp)], std::min(block, frames_ - end.hp)) > audible;
    }

    const std::vector<Reference>& references_;
    std::vector<float> heard_;
    const Frame frames_;
    const Frame fromFrame_;
    QStringList* unexplained_;
    std::vector<HeardCue> cues_;
    Frame pos_;                // where listening goes on
    bool soundGoesOn_ = false; // the last cue was cut off by another, with no silence between
};

std::vector<HeardCue> CueRecogniser::recognise(const std::vector<std::int16_t>& stereo, Frame fromFrame,
                                               QStringList* unexplained) const {
    return Recording(references_, stereo, fromFrame, unexplained).recognise();
}

} // namespace gorlo::testkit
