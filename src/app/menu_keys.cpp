/*
 * Opens the first menu of a bar from code and closes an open menu on Escape. The filter is
 * installed on the menus present at construction; one added later is not watched.
 */
#include "menu_keys.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

MenuKeys::MenuKeys(QMenuBar* bar) : QObject(bar), bar_(bar) {
    for (QAction* entry : bar_->actions()) {
        if (QMenu* menu = entry->menu()) {
            menu->installEventFilter(this);
        }
    }
}

void MenuKeys::openFirstMenu() {
    const QList<QAction*> entries = bar_->actions();
    if (entries.isEmpty() || !entries.front()->menu()) {
        return;
    }
    QMenu* first = entries.front()->menu();
    bar_->setActiveAction(entries.front());
    // For a menu without entries value(0) is null, so nothing is highlighted.
    first->setActiveAction(first->actions().value(0));
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
    // When the bar itself has the focus, Escape is left to Qt.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        !bar_->hasFocus()) {
        // Hiding the menu also lets go of the bar; the keyboard focus never left the window.
        static_cast<QMenu*>(watched)->hide();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
