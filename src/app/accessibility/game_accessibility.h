// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader sees of the game's own widgets: the notebook CAHIER as a picture named
// "Cahier" whose description tells the game and which announces each move, and the "Nouveau jeu"
// label as a button to press.

#include <QAccessibleWidget>

#include <array>

class QLabel;

namespace gorlo {

class AnnouncementAccessible;
class Notebook;

// Makes Qt build the interfaces below for the game's widgets. Must run before the first of them is
// created, because Qt keeps the interface it built first; running it again does nothing.
void installGameAccessibility();

// Makes a screen reader say `words` now, through the notebook's announcements (announcement_accessible.h).
void announceOnNotebook(Notebook* notebook, const QString& words);

class NotebookAccessible : public QAccessibleWidget {
  public:
    explicit NotebookAccessible(Notebook* notebook);
    ~NotebookAccessible() override;
    QString text(QAccessible::Text t) const override;
    // Its children are the two announcements, the notebook having no widgets inside.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    void announce(const QString& words);

  private:
    std::array<AnnouncementAccessible*, 2> announcements_;
    std::array<QAccessible::Id, 2> announcementIds_{};
};

class ClickableLabelAccessible : public QAccessibleWidget {
  public:
    explicit ClickableLabelAccessible(QLabel* label);
    QString text(QAccessible::Text t) const override;
    // "Press" is offered only while the label is on screen, as only then can it be clicked.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

  private:
    QLabel* label() const;
};

} // namespace gorlo
