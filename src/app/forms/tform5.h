// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start dialog: the player's name and the level. It opens before the main window at start-up and
// again from "Niveau"; closing it before "Jouer" was ever pressed ends the program.

#include "app/forms/modal_window.h"
#include "core/words.h"

namespace Ui {
class TForm5;
}

namespace gorlo {

class TForm5 : public ModalWindow {
    Q_OBJECT

  public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    // The level buttons as they stand, read at each word draw.
    gorlo::LevelButtons levelButtons() const;
    // True until the first "Jouer": while it holds, closing the dialog ends the program.
    bool fermer() const { return fermer_; }

  signals:
    void jouerPressed();
    void levelChanged();
    void endProgramRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void Button1Click();

    Ui::TForm5* ui;
    bool fermer_ = false;
};

} // namespace gorlo
