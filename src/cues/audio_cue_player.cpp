// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cues/audio_cue_player.h"

#include "cues/audio_cue_deck.h"

#include <QCoreApplication>
#include <QMediaDevices>

#include <utility>

namespace gorlo {

namespace {

// A first sound on a fresh audio path starts hundreds of milliseconds late; one short silence at
// start-up takes that delay out of the game.
constexpr int warmUpMilliseconds = 50;

AudioCuePlayer::VoiceFactory defaultOutput() {
    // Asked here, on the thread that builds the player, so that Qt's audio back end belongs to the
    // application's main thread rather than to the sound thread.
    return StreamVoiceMaker(QMediaDevices::defaultAudioOutput());
}

} // namespace

AudioCuePlayer::AudioCuePlayer(QObject* parent) : AudioCuePlayer(defaultOutput(), parent) {}

AudioCuePlayer::AudioCuePlayer(VoiceFactory makeVoice, QObject* parent) : QObject(parent) {
    // Decoded now, once: starting a cue must cost nothing.
    std::array<std::optional<CueSound>, allCues.size()> sounds;
    for (std::size_t i = 0; i < allCues.size(); ++i)
        sounds[i] = loadCueSound(allCues[i]);

    thread_.setObjectName(QStringLiteral("gorlo sound"));
    soundContext_ = new QObject;
    soundContext_->moveToThread(&thread_);
    thread_.start();

    // The voices convert every sound to the output's format, which takes the sound thread some
    // milliseconds of processor time: asked for once the event loop runs, so that the first window
    // does not share the processor with it, or before the first cue or settle() if that comes first.
    buildVoices_ = [this, sounds = std::move(sounds), makeVoice = std::move(makeVoice)] {
        CueDeck::Voices voices;
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            if (sounds[i])
                voices[i] = makeVoice(*sounds[i]);
            voiced_[i] = voices[i] != nullptr;
        }
        deck_ = std::make_unique<CueDeck>(std::move(voices));
        deck_->playOnce(makeVoice(silence(warmUpMilliseconds)));
    };
    QMetaObject::invokeMethod(this, &AudioCuePlayer::askForVoices, Qt::QueuedConnection);

    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &AudioCuePlayer::shutDown);
}

void AudioCuePlayer::askForVoices() {
    if (buildVoices_)
        runOnSoundThread(std::exchange(buildVoices_, nullptr), Qt::QueuedConnection);
}

AudioCuePlayer::~AudioCuePlayer() {
    shutDown();
}

void AudioCuePlayer::start(gorlo::Cue cue) {
    askForVoices();
    runOnSoundThread(
        [this, cue] {
            if (deck_)
                deck_->start(cue);
        },
        Qt::QueuedConnection);
}

void AudioCuePlayer::settle() {
    askForVoices();
    runOnSoundThread([] {}, Qt::BlockingQueuedConnection);
}

bool AudioCuePlayer::hasVoice(gorlo::Cue cue) const {
    return voiced_[static_cast<std::size_t>(cue)];
}

void AudioCuePlayer::shutDown() {
    buildVoices_ = nullptr;
    if (!thread_.isRunning())
        return;
    QThread* home = thread();
    runOnSoundThread(
        [this, home] {
            // The sinks belong to this thread and are stopped and deleted on it.
            deck_.reset();
            soundContext_->moveToThread(home);
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete soundContext_;
    soundContext_ = nullptr;
}

void AudioCuePlayer::runOnSoundThread(std::function<void()> job, Qt::ConnectionType type) {
    if (!soundContext_)
        return;
    QMetaObject::invokeMethod(soundContext_, std::move(job), type);
}

} // namespace gorlo
