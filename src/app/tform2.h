#pragma once
// The About window: the game's credits, in large letters on white.

#include "modal_window.h"

namespace Ui {
class TForm2;
}

class TForm2 : public ModalWindow {
    Q_OBJECT

  public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

  private:
    Ui::TForm2* ui;
};
