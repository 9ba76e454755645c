/*
 * Describes two widgets to Qt's accessibility layer. Once the factory is installed, Qt calls it
 * when it needs an interface for an object, and the class name decides which one is built. The
 * notebook is presented as a graphic, the label as a button that can be pressed while it is
 * visible.
 */
#include "game_accessibility.h"

#include "clickable_label.h"
#include "notebook.h"

namespace {

QAccessibleInterface* gameInterfaceFactory(const QString& className, QObject* object) {
    // Qt asks with each class name of the object's hierarchy, most derived first.
    if (className == QLatin1String("Notebook")) {
        return new NotebookAccessible(static_cast<Notebook*>(object));
    }
    if (className == QLatin1String("ClickableLabel")) {
        return new ClickableLabelAccessible(static_cast<ClickableLabel*>(object));
    }
    // Null sends Qt on to its other factories, then to the next base class name.
    return nullptr;
}

} // namespace

void installGameAccessibility() {
    // The static initialiser runs once, so repeated calls add the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(gameInterfaceFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

NotebookAccessible::NotebookAccessible(Notebook* notebook)
    : QAccessibleWidget(notebook, QAccessible::Graphic) {}

QString NotebookAccessible::text(QAccessible::Text t) const {
    // A name set on the widget wins; the fixed word only fills in for an empty one.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return QStringLiteral("Cahier");
    }
    return QAccessibleWidget::text(t);
}

ClickableLabelAccessible::ClickableLabelAccessible(ClickableLabel* label)
    : QAccessibleWidget(label, QAccessible::Button) {}

// The constructor takes nothing but a ClickableLabel, so this downcast holds.
ClickableLabel* ClickableLabelAccessible::label() const {
    return static_cast<ClickableLabel*>(widget());
}

QString ClickableLabelAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return label()->text();
    }
    return QAccessibleWidget::text(t);
}

QStringList ClickableLabelAccessible::actionNames() const {
    // A hidden label offers no action, in step with its key bindings.
    if (!label()->isVisible()) {
        return {};
    }
    return {pressAction()};
}

void ClickableLabelAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        label()->click();
    }
}

QStringList ClickableLabelAccessible::keyBindingsForAction(const QString& actionName) const {
    // F2 starts a new game exactly while the label is shown.
    if (actionName == pressAction() && label()->isVisible()) {
        return {QStringLiteral("F2")};
    }
    return {};
}
