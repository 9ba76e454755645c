// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the main window's handlers one at a time. A handler's drawing plays on the notebook to its end
// before the next handler runs; input that arrives meanwhile waits here, in order, and is then handled
// against the state as it stands. The event loop is never blocked.

#include "core/pen.h"

#include <QObject>

#include <deque>
#include <functional>

namespace gorlo {

class Notebook;

class Dispatcher : public QObject {
    Q_OBJECT

  public:
    using Handler = std::function<void(gorlo::Pen&)>;
    enum class Kind { Input, Tick };

    explicit Dispatcher(Notebook* notebook, QObject* parent = nullptr);

    // Queues a handler; it runs at once when nothing is playing or waiting.
    void post(Handler handler, Kind kind = Kind::Input);
    // True while a handler's drawing plays or handlers wait.
    bool busy() const { return running_ || !queue_.empty(); }
    std::size_t waiting() const { return queue_.size(); }
    // Drops everything waiting and the animation under way (the program is closing).
    void abandon();

  signals:
    void handlerStarted();
    // The handler has run to its end; `script` is the drawing it left, about to be played.
    void handlerFinished(const gorlo::PenScript& script);
    void idle();

  private:
    void runNext();
    void onFinished();

    struct Entry {
        Handler handler;
        Kind kind;
    };

    Notebook* notebook_;
    std::deque<Entry> queue_;
    gorlo::Pen pen_;
    bool running_ = false;
    bool scheduled_ = false;
};

} // namespace gorlo
