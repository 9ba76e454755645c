// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cues/audio_cue_player.h"

#include "cues/audio_cue_deck.h"

#include <QCoreApplication>
#include <QMediaDevices>

#include <utility>

namespace gorlo {

namespace {

// A first sound on a fresh audio path starts hundreds of milliseconds late; one short silence, played
// as soon as the voices are made, takes that delay out of the game.
constexpr int warmUpMilliseconds = 50;

AudioCuePlayer::VoiceFactory defaultOutput() {
    // Asked here, on the thread that builds the player, so that Qt's audio back end belongs to the
    // application's main thread rather than to the sound thread.
    return StreamVoiceMaker(QMediaDevices::defaultAudioOutput());
}

} // namespace

AudioCuePlayer::AudioCuePlayer(QObject* parent) : AudioCuePlayer(defaultOutput(), parent) {}

AudioCuePlayer::AudioCuePlayer(VoiceFactory makeVoice, QObject* parent) : QObject(parent) {
    thread_.setObjectName(QStringLiteral("gorlo sound"));
    soundContext_ = new QObject;
    soundContext_->moveToThread(&thread_);
    thread_.start();

    // Reading the sounds and converting them to the output's format takes the sound thread some
    // milliseconds and the program a megabyte, which the start dialog has no use for: done once a
    // game is about to be played, more than a second before its first cue can come, or at the first
    // cue or settle() if that comes first. Starting a cue then costs nothing.
    buildVoices_ = [this, makeVoice = std::move(makeVoice)] {
        CueDeck::Voices voices;
        for (std::size_t i = 0; i < allCues.size(); ++i) {
            if (const std::optional<CueSound> sound = loadCueSound(allCues[i]))
                voices[i] = makeVoice(*sound);
            voiced_[i] = voices[i] != nullptr;
        }
        deck_ = std::make_unique<CueDeck>(std::move(voices));
        deck_->playOnce(makeVoice(silence(warmUpMilliseconds)));
    };

    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &AudioCuePlayer::shutDown);
}

void AudioCuePlayer::prepare() {
    if (buildVoices_)
        runOnSoundThread(std::exchange(buildVoices_, nullptr), Qt::QueuedConnection);
}

AudioCuePlayer::~AudioCuePlayer() {
    shutDown();
}

void AudioCuePlayer::start(gorlo::Cue cue) {
    prepare();
    runOnSoundThread(
        [this, cue] {
            if (deck_)
                deck_->start(cue);
        },
        Qt::QueuedConnection);
}

void AudioCuePlayer::settle() {
    prepare();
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
