// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/forms/tform2.h"

#include "app/version.h"
#include "ui_tform2.h"

#include <QLabel>

namespace gorlo {

TForm2::TForm2(QWidget* parent) : ModalWindow(parent), ui(new Ui::TForm2) {
    ui->setupUi(this);
    // The game's version, small and silver under the credits, where the window has room left.
    version_ = new QLabel(QStringLiteral("Version " GORLO_VERSION), this);
    version_->setObjectName(QStringLiteral("versionLabel"));
    version_->setStyleSheet(
        QStringLiteral("font: bold 16px \"Times New Roman\"; color: rgb(192, 192, 192);"));
}

void TForm2::fitLabelsToText() {
    ModalWindow::fitLabelsToText();
    version_->move((width() - version_->width()) / 2, 392);
}

TForm2::~TForm2() {
    delete ui;
}

} // namespace gorlo
