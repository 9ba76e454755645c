// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the notebook, the title and credit labels, the "Nouveau jeu" label and the menu.
// Every handler goes through the dispatcher, so a handler's drawing plays to its end before the next.

#include "core/game.h"
#include "player/dispatcher.h"

#include <QMainWindow>
#include <QTimer>

namespace Ui {
class TForm1;
}

namespace gorlo {

class CueOutput;
class FramePlacement;
class MenuKeys;
class Notebook;
class TForm2;
class TForm3;
class TForm4;
class TForm5;

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    gorlo::Game& game() { return game_; }
    Dispatcher& dispatcher() { return *dispatcher_; }
    Notebook* CAHIER() const;

    void setWindows(TForm2* form2, TForm3* form3, TForm4* form4, TForm5* form5);
    void setCueOutput(CueOutput* cues);

    // Opens the start dialog; the main window comes up, centred, once it closes after "Jouer".
    void FormShow();

    // Handlers, queued in order of arrival.
    void FormKeyDown(std::uint16_t key);
    void CaracEntrer(char16_t caractere);
    void Label3Click();
    void Timer1Timer();
    void Apropos1Click();
    void Apropos2Click();
    void Records1Click();
    void Niveau1Click();
    void Nouveaujeu1Click();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void endProgram();

    Ui::TForm1* ui;
    // Ticks once a second from the first "Jouer" on; found by its object name, "Timer1".
    QTimer* Timer1;
    gorlo::Game game_;
    Dispatcher* dispatcher_;
    FramePlacement* placement_;
    MenuKeys* menuKeys_;
    TForm2* form2_ = nullptr;
    TForm3* form3_ = nullptr;
    TForm4* form4_ = nullptr;
    TForm5* form5_ = nullptr;
    bool shownOnce_ = false;
    bool sized_ = false;
};

} // namespace gorlo
