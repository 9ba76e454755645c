// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/forms/tform1.h"

#include "app/accessibility/game_accessibility.h"
#include "app/accessibility/game_narrator.h"
#include "app/forms/composed_text.h"
#include "app/forms/menu_keys.h"
#include "app/forms/tform2.h"
#include "app/forms/tform3.h"
#include "app/forms/tform4.h"
#include "app/forms/tform5.h"
#include "app/platform/frame_placement.h"
#include "app/platform/virtual_keys.h"
#include "core/cue_output.h"
#include "player/notebook.h"
#include "ui_tform1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>

namespace gorlo {

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      ui(new Ui::TForm1), Timer1(new QTimer(this)), placement_(new FramePlacement(this)) {
    // Before the notebook and the label exist: Qt keeps the first accessible it builds for a widget.
    installGameAccessibility();
    ui->setupUi(this);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    dispatcher_ = new Dispatcher(ui->CAHIER, this);
    new GameNarrator(
        dispatcher_, ui->CAHIER, [this] { return game_.state(); }, this);
    connect(ui->CAHIER, &Notebook::label3VisibilityChanged, ui->Label3, &QWidget::setVisible);
    connect(ui->CAHIER, &Notebook::labelsRepaintRequested, this, [this] {
        ui->Label1->repaint();
        ui->Label2->repaint();
    });
    menuKeys_ = new MenuKeys(ui->MainMenu1);
    // Dead keys compose here as in any text field of the desktop; the notebook holds the focus.
    auto* composed = new ComposedText([this](char16_t caractere) { CaracEntrer(caractere); }, this);
    composed->listenTo(this);
    composed->listenTo(ui->CAHIER);
    connect(ui->Label3, &ClickableLabel::clicked, this, &TForm1::Label3Click);
    connect(ui->Apropos1, &QAction::triggered, this, &TForm1::Apropos1Click);
    connect(ui->Apropos2, &QAction::triggered, this, &TForm1::Apropos2Click);
    connect(ui->Records1, &QAction::triggered, this, &TForm1::Records1Click);
    connect(ui->Niveau1, &QAction::triggered, this, &TForm1::Niveau1Click);
    connect(ui->Nouveaujeu1, &QAction::triggered, this, &TForm1::Nouveaujeu1Click);
}

TForm1::~TForm1() {
    dispatcher_->abandon();
    delete ui;
}

Notebook* TForm1::CAHIER() const {
    return ui->CAHIER;
}

void TForm1::setCueOutput(CueOutput* cues) {
    ui->CAHIER->setCueOutput(cues);
}

void TForm1::setWindows(TForm2* form2, TForm3* form3, TForm4* form4, TForm5* form5) {
    form2_ = form2;
    form3_ = form3;
    form4_ = form4;
    form5_ = form5;
    game_.niveaux = form5_->levelButtons();
    connect(form5_, &TForm5::levelChanged, this, [this] { game_.niveaux = form5_->levelButtons(); });
    connect(form5_, &TForm5::jouerPressed, this, [this] {
        if (!Timer1->isActive()) {
            Timer1->start();
        }
        // The sounds are readied while the first tick is a second away.
        if (CueOutput* cues = ui->CAHIER->cueOutput()) {
            cues->prepare();
        }
    });
    connect(form5_, &TForm5::endProgramRequested, this, &TForm1::endProgram);
}

void TForm1::FormShow() {
    // The main window comes up the first time the dialog closes after "Jouer"; never again after.
    connect(form5_, &ModalWindow::closed, this, [this] {
        if (!shownOnce_ && !form5_->fermer()) {
            shownOnce_ = true;
            ensurePolished(); // sized before it is placed
            create();
            placement_->beforeShow();
            show();
            activateWindow();
            placement_->afterShow();
        }
    });
    form5_->openModal();
}

void TForm1::FormKeyDown(std::uint16_t key) {
    dispatcher_->post([this, key](gorlo::Pen& pen) { game_.FormKeyDown(pen, key); });
}

void TForm1::CaracEntrer(char16_t caractere) {
    dispatcher_->post([this, caractere](gorlo::Pen& pen) { game_.CaracEntrer(pen, caractere); });
}

void TForm1::Label3Click() {
    dispatcher_->post([this](gorlo::Pen& pen) { game_.clickLabel3UnlessHidden(pen); });
}

void TForm1::Timer1Timer() {
    dispatcher_->post([this](gorlo::Pen& pen) { game_.Timer1Timer(pen); }, Dispatcher::Kind::Tick);
}

void TForm1::Nouveaujeu1Click() {
    dispatcher_->post([this](gorlo::Pen& pen) { game_.Nouveaujeu1Click(pen); });
}

void TForm1::Apropos1Click() {
    dispatcher_->post([this](gorlo::Pen&) { form3_->openModal(); });
}

void TForm1::Apropos2Click() {
    dispatcher_->post([this](gorlo::Pen&) { form2_->openModal(); });
}

void TForm1::Records1Click() {
    dispatcher_->post([this](gorlo::Pen&) { form4_->openModal(); });
}

void TForm1::Niveau1Click() {
    dispatcher_->post([this](gorlo::Pen&) { form5_->openModal(); });
}

bool TForm1::event(QEvent* event) {
    // The window's size takes in the menu bar's height, which asks for the menu's font: found when
    // the window first comes up rather than before the start dialog. Qt would also polish the window
    // as soon as the event loop runs, while the dialog is painted; it is polished on its way up.
    // Events come while the members are still being made (a child added): the type is asked first.
    const bool polishing = event->type() == QEvent::PolishRequest || event->type() == QEvent::Polish;
    if (polishing && !sized_) {
        if (event->type() == QEvent::PolishRequest) {
            return true;
        }
        sized_ = true;
        setFixedSize(sizeHint());
    }
    return QMainWindow::event(event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // F10 reaches the menus as in the system's own applications: it is how their keyboard and
    // screen-reader users reach a menu bar (menu_keys.h).
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        menuKeys_->f10();
        event->accept();
        return;
    }
    // As on the classic desktop, a key gives a key-down and then one character event per character;
    // but a letter typed with Alt goes to the menu bar and one with the logo key to the desktop, so
    // neither becomes a character for the window.
    FormKeyDown(virtualKeyCode(event->key()));
    if (!(event->modifiers() & (Qt::AltModifier | Qt::MetaModifier))) {
        for (const QChar ch : event->text()) {
            CaracEntrer(ch.unicode());
        }
    }
    event->accept();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Our window never freezes, so a close acts at once, even in the middle of a drawing.
    event->accept();
    endProgram();
}

void TForm1::endProgram() {
    dispatcher_->abandon();
    Timer1->stop();
    QCoreApplication::quit();
}

} // namespace gorlo
