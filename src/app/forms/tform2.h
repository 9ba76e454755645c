// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About window: the game's credits, in large letters on white.

#include "app/forms/modal_window.h"

class QLabel;

namespace Ui {
class TForm2;
}

namespace gorlo {

class TForm2 : public ModalWindow {
    Q_OBJECT

  public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

  protected:
    // The version, centred under the credits once its label has the size of its text.
    void fitLabelsToText() override;

  private:
    Ui::TForm2* ui;
    QLabel* version_ = nullptr;
};

} // namespace gorlo
