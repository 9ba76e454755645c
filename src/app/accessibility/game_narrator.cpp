// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_narrator.h"

#include "dispatcher.h"
#include "notebook.h"

namespace gorlo {

GameNarrator::GameNarrator(Dispatcher* dispatcher, Notebook* notebook, Describe describe, QObject* parent)
    : QObject(parent), notebook_(notebook), describe_(std::move(describe)) {
    connect(dispatcher, &Dispatcher::handlerFinished, this, &GameNarrator::takeWords);
    connect(notebook, &Notebook::finished, this, [this] {
        if (hasPending_) {
            hasPending_ = false;
            publish(pending_);
        }
    });
    publish(describe_());
}

void GameNarrator::takeWords(const gorlo::PenScript& script) {
    // A handler that drew nothing (a dropped key, a later tick) has nothing left to play: its words,
    // the same as before, stand at once.
    if (script.empty()) {
        publish(describe_());
        return;
    }
    pending_ = describe_();
    hasPending_ = true;
}

void GameNarrator::publish(const QString& words) {
    // Every change reaches a screen reader as a description-changed event; the same words, none.
    if (notebook_->accessibleDescription() != words) {
        notebook_->setAccessibleDescription(words);
        emit told(words);
    }
}

} // namespace gorlo
