/*
 * Builds a modal window from its generated form and closes it when Button1 is clicked.
 */
#include "tform3.h"

#include "ui_tform3.h"

TForm3::TForm3(QWidget* parent) : ModalWindow(parent), ui(new Ui::TForm3) {
    ui->setupUi(this);
    fitLabelsToText();
    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

TForm3::~TForm3() {
    delete ui;
}

void TForm3::Button1Click() {
    close();
}
