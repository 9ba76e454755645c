// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/forms/tform4.h"

#include "ui_tform4.h"

namespace gorlo {

TForm4::TForm4(QWidget* parent) : ModalWindow(parent), ui(new Ui::TForm4) {
    ui->setupUi(this);
    // The button face is a colour of the desktop's theme, so it is named by role, not by value; a
    // window paints its role only when it fills its own background.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

TForm4::~TForm4() {
    delete ui;
}

} // namespace gorlo
