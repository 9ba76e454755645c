// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/forms/tform5.h"

#include "ui_tform5.h"

#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>

namespace gorlo {

TForm5::TForm5(QWidget* parent) : ModalWindow(parent), ui(new Ui::TForm5) {
    // The name field lays its text out as soon as it is made, in the font it inherits, and the style
    // sheet's font (11 px Tahoma) reaches the dialog only when it is polished: given that font first,
    // the field is laid out in the font it shows, and the desktop's font, which this dialog never
    // shows, is not looked up before the dialog can come up.
    QFont sheetFont = font();
    sheetFont.setFamilies({QStringLiteral("Tahoma")});
    sheetFont.setPixelSize(11);
    setFont(sheetFont);
    ui->setupUi(this);
    // The caption stays empty, as designed; a screen reader still needs to say what the dialog is for.
    setAccessibleName(QStringLiteral("GORLO : joueur et niveau"));
    connect(ui->Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    // One signal per change of level: the button that gets the mark, not the one that loses it.
    connect(ui->levelGroup, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked) {
            emit levelChanged();
        }
    });
    FormCreate();
}

TForm5::~TForm5() {
    delete ui;
}

void TForm5::FormCreate() {
    ui->niveau1->setChecked(true);
    fermer_ = true;
    // The name field has the first place in the tab order, so the dialog opens with the caret in it.
    ui->Edit1->setFocus();
}

gorlo::LevelButtons TForm5::levelButtons() const {
    return {.niveau1 = ui->niveau1->isChecked(),
            .niveau2 = ui->niveau2->isChecked(),
            .niveau3 = ui->niveau3->isChecked(),
            .Niveau4 = ui->Niveau4->isChecked()};
}

void TForm5::Button1Click() {
    // The main window arms its timer on this signal before anything else happens.
    emit jouerPressed();
    fermer_ = false;
    close();
}

void TForm5::keyPressEvent(QKeyEvent* event) {
    // Neither key has a button to press here: Escape must not close the dialog behind the player's back.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    ModalWindow::keyPressEvent(event);
}

void TForm5::closeEvent(QCloseEvent* event) {
    // A close always succeeds; before the first "Jouer" it takes the whole program with it.
    if (isVisible() && fermer_) {
        emit endProgramRequested();
    }
    ModalWindow::closeEvent(event);
}

} // namespace gorlo
