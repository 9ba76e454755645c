// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells which of the game's sound cues a recording holds, in order: each stretch of sound is matched,
// waveform against waveform, with the start of every cue, then followed for as long as it goes on
// matching; what comes next is another cue (the one Wine started over it), silence, or Wine's click.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace gorlo::testkit {

struct HeardCue {
    QString name;
    std::int64_t firstFrame = 0;
    std::int64_t endFrame = 0;
    bool whole = false;               // heard to its end, not cut off
    std::int64_t unheardFrames = 0;   // of the cue, after the last that matched
    std::int64_t matchedEndFrame = 0; // where that last match ended
};

class CueRecogniser {
  public:
    static constexpr int sampleRate = 44100;

    // Reads <name>.wav from the folder for each name; false, with the reason, if one cannot be read.
    bool load(const QString& folder, const QStringList& names, QString* why);
    // The cues heard from `fromFrame` on, in a recording of interleaved 16-bit stereo at 44.1 kHz.
    // Sound that is none of them is reported in `unexplained`.
    std::vector<HeardCue> recognise(const std::vector<std::int16_t>& stereo, std::int64_t fromFrame,
                                    QStringList* unexplained) const;

  private:
    struct Reference {
        QString name;
        std::vector<float> mono; // at sampleRate
    };
    class Recording; // one recording as it is listened to, cue after cue
    std::vector<Reference> references_;
};

} // namespace gorlo::testkit
