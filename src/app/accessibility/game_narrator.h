// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells the game in words, in step with the drawing: the notebook's accessible description holds the
// whole state, and each move is announced (game_accessibility.h). The words for a handler are taken when
// it has run and given once its drawing has played, so a player who listens learns a result at the same
// moment as one who watches. Queued handlers speak in order; a handler that drew nothing says nothing.

#include "core/game_state.h"
#include "core/pen.h"

#include <QObject>
#include <QString>

#include <functional>

namespace gorlo {

class Dispatcher;
class Notebook;

class GameNarrator : public QObject {
    Q_OBJECT

  public:
    using ReadState = std::function<gorlo::GameState()>;

    GameNarrator(Dispatcher* dispatcher, Notebook* notebook, ReadState state, QObject* parent = nullptr);

  signals:
    // The description has just changed to `words`, and the accessibility event for it has gone out.
    void told(const QString& words);
    // `words` have just been announced.
    void announced(const QString& words);

  private:
    struct Words {
        QString description;
        QString announcement;
    };

    void takeWords(const gorlo::PenScript& script);
    void publish(const Words& words);

    Notebook* notebook_;
    ReadState state_;
    gorlo::GameState lastState_;
    Words pending_;
    bool hasPending_ = false;
};

} // namespace gorlo
