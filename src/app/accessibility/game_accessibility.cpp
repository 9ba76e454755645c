// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility/game_accessibility.h"

#include "app/accessibility/announcement_accessible.h"
#include "player/notebook.h"

#include <QLabel>

#include <algorithm>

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

void announceOnNotebook(Notebook* notebook, const QString& words) {
    if (auto* notebookAccessible =
            dynamic_cast<NotebookAccessible*>(QAccessible::queryAccessibleInterface(notebook))) {
        notebookAccessible->announce(words);
    }
}

NotebookAccessible::NotebookAccessible(Notebook* notebook)
    : QAccessibleWidget(notebook, QAccessible::Graphic), announcements_{new AnnouncementAccessible(this),
                                                                        new AnnouncementAccessible(this)} {
    // Qt's registry owns them from here on, as it owns every interface it hands out; at the end of the
    // program it may delete them before this one, so they are let go by their ids.
    for (std::size_t k = 0; k < announcements_.size(); ++k) {
        announcementIds_[k] = QAccessible::registerAccessibleInterface(announcements_[k]);
    }
}

NotebookAccessible::~NotebookAccessible() {
    for (const QAccessible::Id id : announcementIds_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

int NotebookAccessible::childCount() const {
    return int(announcements_.size());
}

QAccessibleInterface* NotebookAccessible::child(int index) const {
    return index >= 0 && index < childCount() ? announcements_[std::size_t(index)] : nullptr;
}

int NotebookAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto found = std::find(announcements_.begin(), announcements_.end(), child);
    return found == announcements_.end() ? -1 : int(found - announcements_.begin());
}

void NotebookAccessible::announce(const QString& words) {
    AnnouncementAccessible* next = announcements_[0]->isCurrent() ? announcements_[1] : announcements_[0];
    for (AnnouncementAccessible* announcement : announcements_) {
        announcement->setCurrent(announcement == next);
    }
    next->setWords(words);
    // A screen reader keeps the names it has read; this one must be read afresh.
    QAccessibleEvent renamed(next, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent focused(next, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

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
