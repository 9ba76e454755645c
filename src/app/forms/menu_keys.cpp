// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/forms/menu_keys.h"

#include "app/platform/menu_access.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace gorlo {

MenuKeys::MenuKeys(QMenuBar* bar) : QObject(bar), bar_(bar) {
    // On the whole application: keys reach the menus, and the bar's window, by several ways.
    qApp->installEventFilter(this);
}

MenuKeys::~MenuKeys() {
    qApp->removeEventFilter(this);
}

void MenuKeys::f10() {
    switch (menuKeyboard()) {
    case MenuKeyboard::OpenFirstMenu:
        openFirstMenu();
        break;
    case MenuKeyboard::SelectBar:
        selectBar();
        break;
    }
}

void MenuKeys::openFirstMenu() {
    const QList<QAction*> entries = bar_->actions();
    if (entries.isEmpty() || !entries.front()->menu()) {
        return;
    }
    QMenu* first = entries.front()->menu();
    bar_->setActiveAction(entries.front());
    first->setActiveAction(first->actions().value(0));
}

void MenuKeys::selectBar() {
    // Qt selects the bar for a lone Alt and has no other way in: the bar's window is handed an Alt,
    // pressed and let go. The bar hears the press in the shortcut check that Qt makes before it, and
    // the release before anyone; the key itself reaches no one (eventFilter).
    QWidget* window = bar_->window();
    handingAlt_ = true;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    handingAlt_ = false;
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
    if (handingAlt_) {
        return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    }
    // With a screen reader listening, Qt's accessibility bridge holds each key back, lets the screen
    // reader see it, then sends it again; the copy comes with a second shortcut check, which arms the
    // bar's Alt a second time, so that a lone Alt selected the bar and at once let it go again (and an
    // Alt held for a letter could leave it selected). The copy's check is the one Qt makes itself, not
    // spontaneous, at the widget with the focus: the bar does not get to see it.
    if (event->type() == QEvent::ShortcutOverride && !event->spontaneous() &&
        watched == QApplication::focusWidget()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Alt || key == Qt::Key_Meta) {
            event->accept(); // taken: it goes no further up to the window, where the bar listens
            return true;
        }
    }
    // The bridge also hands a key on to the widget that had the keyboard when it was typed: a second
    // Escape typed while the first was on its way reaches a menu that the first has closed. It belongs
    // where the keyboard is now, the menu bar.
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu && !bar_->actions().contains(menu->menuAction())) {
        menu = nullptr;
    }
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && menu &&
        !menu->isVisible()) {
        QWidget* now = QApplication::focusWidget();
        if (now && now != menu) {
            const std::unique_ptr<QEvent> copy(event->clone());
            QCoreApplication::sendEvent(now, copy.get());
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        menuKeyboard() == MenuKeyboard::OpenFirstMenu && !bar_->hasFocus() && menu) {
        // Hiding the menu also lets go of the bar. The keyboard focus never left the window, so Qt tells
        // no one that it is back there: a screen reader would stay on the closed menu's item.
        menu->hide();
        if (QWidget* back = QApplication::focusWidget()) {
            QAccessibleEvent focus(back, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace gorlo
