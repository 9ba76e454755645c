/*
 * Builds the About window from its generated form, which it owns.
 */
#include "tform2.h"

#include "ui_tform2.h"

TForm2::TForm2(QWidget* parent) : ModalWindow(parent), ui(new Ui::TForm2) {
    ui->setupUi(this);
    fitLabelsToText();
}

TForm2::~TForm2() {
    delete ui;
}
