// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/dispatcher.h"

#include "player/notebook.h"

#include <QTimer>

#include <algorithm>

namespace gorlo {

Dispatcher::Dispatcher(Notebook* notebook, QObject* parent) : QObject(parent), notebook_(notebook) {
    connect(notebook_, &Notebook::finished, this, &Dispatcher::onFinished);
}

void Dispatcher::post(Handler handler, Kind kind) {
    // A timer that could not be served in time ticks once, not once per missed period.
    if (kind == Kind::Tick &&
        std::any_of(queue_.begin(), queue_.end(), [](const Entry& e) { return e.kind == Kind::Tick; })) {
        return;
    }
    queue_.push_back({std::move(handler), kind});
    if (!running_) {
        runNext();
    }
}

void Dispatcher::runNext() {
    while (!running_ && !queue_.empty()) {
        Entry entry = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        emit handlerStarted();
        pen_.clear();
        entry.handler(pen_);
        emit handlerFinished(pen_.script());
        if (pen_.script().empty()) {
            running_ = false;
            continue;
        }
        notebook_->play(pen_.take());
        // A virtual clock may have played the whole script already; onFinished then cleared running_,
        // and the loop goes on without growing the stack.
    }
    if (!running_ && queue_.empty()) {
        emit idle();
    }
}

void Dispatcher::onFinished() {
    running_ = false;
    if (scheduled_) {
        return;
    }
    // Let the event loop breathe (and the caller of play() return) before the next handler.
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        runNext();
    });
}

void Dispatcher::abandon() {
    queue_.clear();
    notebook_->stop();
    running_ = false;
}

} // namespace gorlo
