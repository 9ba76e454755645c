// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility/game_narrator.h"

#include "app/accessibility/game_accessibility.h"
#include "core/game_summary.h"
#include "player/dispatcher.h"
#include "player/notebook.h"

namespace gorlo {

namespace {

QString toQString(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

GameNarrator::GameNarrator(Dispatcher* dispatcher, Notebook* notebook, ReadState state, QObject* parent)
    : QObject(parent), notebook_(notebook), state_(std::move(state)), lastState_(state_()) {
    connect(dispatcher, &Dispatcher::handlerFinished, this, &GameNarrator::takeWords);
    connect(notebook, &Notebook::finished, this, [this] {
        if (hasPending_) {
            hasPending_ = false;
            publish(pending_);
        }
    });
    publish({toQString(gorlo::gameSummary(lastState_)), {}});
}

void GameNarrator::takeWords(const gorlo::PenScript& script) {
    const gorlo::GameState before = lastState_;
    lastState_ = state_();
    // A handler that drew nothing (a dropped key, a later tick) changed nothing to tell: its description,
    // the same as before, stands at once.
    if (script.empty()) {
        publish({toQString(gorlo::gameSummary(lastState_)), {}});
        return;
    }
    pending_ = {toQString(gorlo::gameSummary(lastState_)),
                toQString(gorlo::gameAnnouncement(before, lastState_))};
    hasPending_ = true;
}

void GameNarrator::publish(const Words& words) {
    // The announcement first: once the screen reader has moved on to it, the description's own change
    // event concerns an object it is no longer on, and is not read a second time.
    if (!words.announcement.isEmpty()) {
        announceOnNotebook(notebook_, words.announcement);
        emit announced(words.announcement);
    }
    // Every change reaches a screen reader as a description-changed event; the same words, none.
    if (notebook_->accessibleDescription() != words.description) {
        notebook_->setAccessibleDescription(words.description);
        emit told(words.description);
    }
}

} // namespace gorlo
