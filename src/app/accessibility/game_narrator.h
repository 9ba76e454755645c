// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells the game in words on the notebook's accessible description, in step with the drawing: the
// words for a handler are taken when it has run and shown once its drawing has played, so a player
// who listens learns a result at the same moment as one who watches. Queued handlers speak in order.

#include "pen.h"

#include <QObject>
#include <QString>

#include <functional>

namespace gorlo {

class Dispatcher;
class Notebook;

class GameNarrator : public QObject {
    Q_OBJECT

  public:
    using Describe = std::function<QString()>;

    GameNarrator(Dispatcher* dispatcher, Notebook* notebook, Describe describe, QObject* parent = nullptr);

  signals:
    // The description has just changed to `words`, and the accessibility event for it has gone out.
    void told(const QString& words);

  private:
    void takeWords(const gorlo::PenScript& script);
    void publish(const QString& words);

    Notebook* notebook_;
    Describe describe_;
    QString pending_;
    bool hasPending_ = false;
};

} // namespace gorlo
