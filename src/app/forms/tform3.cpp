// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/forms/tform3.h"

#include "ui_tform3.h"

namespace gorlo {

TForm3::TForm3(QWidget* parent) : ModalWindow(parent), ui(new Ui::TForm3) {
    ui->setupUi(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

TForm3::~TForm3() {
    delete ui;
}

void TForm3::Button1Click() {
    // Goes through ModalWindow::closeEvent, which hides the window and ignores the event, so the
    // same window serves the next openModal().
    close();
}

} // namespace gorlo
