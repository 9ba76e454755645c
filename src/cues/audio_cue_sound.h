// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sounds as the player keeps them: decoded once from the embedded WAVE files into plain
// PCM and a format the audio output understands. The samples of an embedded sound stay where the
// program holds them; only a sound that must be converted is copied.

#include "core/pen.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace gorlo {

inline constexpr std::array allCues = {gorlo::Cue::sonok, gorlo::Cue::faute, gorlo::Cue::songagne,
                                       gorlo::Cue::perdu};

struct CueSound {
    QString name; // the cue's name, or a word saying what else it is
    QAudioFormat format;
    QByteArray pcm;
    qint64 frames = 0;
};

// The embedded resource that holds a sound, found by name whatever its case; empty if there is none.
QString soundResourcePath(const QString& name);

// Decodes a WAVE file; on any fault returns nothing and, if asked, says why.
std::optional<CueSound> decodeCueSound(const QString& name, const QByteArray& wav, QString* why = nullptr);

// The embedded sound of a cue, decoded; its samples are those of the program's own image when the
// sound is stored uncompressed, as it is.
std::optional<CueSound> loadCueSound(gorlo::Cue cue, QString* why = nullptr);

// Silence of the given length in the format of the long cues, played once to wake the audio path.
CueSound silence(int milliseconds);

} // namespace gorlo
