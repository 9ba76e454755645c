// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/forms/composed_text.h"

#include <QInputMethodEvent>
#include <QWidget>

namespace gorlo {

ComposedText::ComposedText(Receiver receiver, QObject* parent)
    : QObject(parent), receiver_(std::move(receiver)) {}

void ComposedText::listenTo(QWidget* widget) {
    // Without it, Qt's input contexts leave the widget's keys alone: a dead key is lost and the
    // key after it arrives as a plain letter.
    widget->setAttribute(Qt::WA_InputMethodEnabled);
    widget->installEventFilter(this);
}

bool ComposedText::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::InputMethod) {
        return QObject::eventFilter(watched, event);
    }
    // A text being composed (a pending "^") is shown by no one: the game draws only what is typed.
    for (const QChar ch : static_cast<QInputMethodEvent*>(event)->commitString()) {
        receiver_(ch.unicode());
    }
    event->accept();
    return true;
}

} // namespace gorlo
