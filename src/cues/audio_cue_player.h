// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sound cues on Qt Multimedia. Starting a cue only posts it to a sound thread of the
// player's own and returns; that thread owns every audio sink, so a sound plays on whatever the
// user-interface thread is doing.
//
// Every sink must be gone before the application object is: the player shuts down when the
// application is about to quit, and at the latest when it is destroyed, which must therefore
// happen before the QApplication's destruction.

#include "core/cue_output.h"
#include "cues/audio_cue_voice.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

namespace gorlo {

class CueDeck;

class AudioCuePlayer final : public QObject, public CueOutput {
    Q_OBJECT

  public:
    // Makes the voice for a decoded sound, on the sound thread; nothing means that sound stays silent.
    using VoiceFactory = std::function<std::unique_ptr<CueVoice>(const CueSound&)>;

    // Plays on the default audio output as it stands now; silent if there is none.
    explicit AudioCuePlayer(QObject* parent = nullptr);
    // Plays through voices of the caller's making, for tests.
    explicit AudioCuePlayer(VoiceFactory makeVoice, QObject* parent = nullptr);
    ~AudioCuePlayer() override;

    void start(gorlo::Cue cue) override;
    // Reads the sounds and builds their voices on the sound thread, once; the first cue or settle()
    // does it too if nothing asked before.
    void prepare() override;

    // Returns once the sound thread has dealt with everything asked of it so far.
    void settle();
    // Whether a cue has a voice; meaningful after settle().
    bool hasVoice(gorlo::Cue cue) const;
    // Stops the sound that plays and frees every audio sink; cues started afterwards are ignored.
    void shutDown();

  private:
    void runOnSoundThread(std::function<void()> job, Qt::ConnectionType type);

    QThread thread_;
    std::function<void()> buildVoices_; // until posted to the sound thread
    QObject* soundContext_ = nullptr;   // lives on the sound thread
    std::unique_ptr<CueDeck> deck_;     // used on the sound thread only
    std::array<bool, allCues.size()> voiced_{};
};

} // namespace gorlo
