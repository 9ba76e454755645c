// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_accessibility.h"

#include "notebook.h"

#include <QLabel>

namespace gorlo {

namespace {

QAccessibleInterface* gameInterfaceFactory(const QString& className, QObject* object) {
    // Qt asks with each class name of the object's hierarchy, most derived first.
    if (className == QLatin1String("gorlo::Notebook")) {
        return new NotebookAccessible(static_cast<Notebook*>(object));
    }
    if (className == QLatin1String("gorlo::ClickableLabel")) {
        return new ClickableLabelAccessible(static_cast<QLabel*>(object));
    }
    return nullptr;
}

} // namespace

void installGameAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(gameInterfaceFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

NotebookAccessible::NotebookAccessible(Notebook* notebook)
    : QAccessibleWidget(notebook, QAccessible::Graphic) {}

QString NotebookAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return QStringLiteral("Cahier");
    }
    return QAccessibleWidget::text(t);
}

ClickableLabelAccessible::ClickableLabelAccessible(QLabel* label)
    : QAccessibleWidget(label, QAccessible::Button) {}

QLabel* ClickableLabelAccessible::label() const {
    return static_cast<QLabel*>(widget());
}

QString ClickableLabelAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return label()->text();
    }
    return QAccessibleWidget::text(t);
}

QStringList ClickableLabelAccessible::actionNames() const {
    if (!label()->isVisible()) {
        return {};
    }
    return {pressAction()};
}

void ClickableLabelAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        // The label's own click(), which reaches only a shown label, like the mouse's.
        QMetaObject::invokeMethod(label(), "click");
    }
}

QStringList ClickableLabelAccessible::keyBindingsForAction(const QString& actionName) const {
    // F2 starts a new game exactly while the label is shown.
    if (actionName == pressAction() && label()->isVisible()) {
        return {QStringLiteral("F2")};
    }
    return {};
}

} // namespace gorlo
