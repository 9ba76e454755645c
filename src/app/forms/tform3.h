// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Help window: the rules of the game, and "Fermer".

#include "app/forms/modal_window.h"

namespace Ui {
class TForm3;
}

namespace gorlo {

class TForm3 : public ModalWindow {
    Q_OBJECT

  public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

  private:
    Ui::TForm3* ui;
    void Button1Click();
};

} // namespace gorlo
