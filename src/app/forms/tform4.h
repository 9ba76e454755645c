// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Records window. The game keeps no records, so it stays an empty window of the button face.

#include "app/forms/modal_window.h"

namespace Ui {
class TForm4;
}

namespace gorlo {

class TForm4 : public ModalWindow {
    Q_OBJECT

  public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

  private:
    Ui::TForm4* ui;
};

} // namespace gorlo
