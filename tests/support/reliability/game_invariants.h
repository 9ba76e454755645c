// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Watches the main window's handlers and checks, after every one of them, the rules the game must
// keep whatever arrives: counters in range, the "Nouveau jeu" label and `recommencer` in step, no
// letter typed after an ending, every tried letter remembered, a black pen at each game start, words
// from the selected level, and never a handler started while another's drawing plays.

#include "core/game_state.h"
#include "core/pen.h"
#include "core/words.h"

#include <QObject>
#include <QString>

#include <functional>
#include <set>

namespace gorlo {
class TForm1;
} // namespace gorlo

namespace gorlo::testkit {

// Whether the word stands in one of the level's slots.
bool inLevelList(const std::u16string& mot, gorlo::Level level);

class GameInvariants : public QObject {
    Q_OBJECT

  public:
    // An extra rule for tests of the checker itself: returns what is wrong, or nothing.
    using ExtraRule = std::function<QString(const gorlo::GameState&)>;

    explicit GameInvariants(TForm1& form, ExtraRule extra = {});

    // What the first broken rule said; empty while every rule holds.
    const QString& broken() const { return broken_; }
    // The window's own widgets against the game, when nothing is being drawn.
    void checkWidgets();
    std::size_t handlersRun() const { return handlers_; }
    // Games opened, won and lost so far, to show how much of the game a run went through.
    std::size_t gamesOpened() const { return opened_; }
    std::size_t wins() const { return wins_; }
    std::size_t losses() const { return losses_; }

  private:
    void onStarted();
    void onFinished(const gorlo::PenScript& script);
    void fail(const QString& rule);
    void followLetterMemory(const gorlo::PenScript& script);
    void followPen(const gorlo::PenScript& script);

    TForm1& form_;
    const QWidget* label3_; // "Nouveau jeu"
    ExtraRule extra_;
    gorlo::GameState before_;
    std::set<char16_t> tried_; // letters counted in the current game
    gorlo::Rgb pen_ = gorlo::black;
    std::size_t handlers_ = 0;
    std::size_t opened_ = 0;
    std::size_t wins_ = 0;
    std::size_t losses_ = 0;
    QString broken_;
};

} // namespace gorlo::testkit
