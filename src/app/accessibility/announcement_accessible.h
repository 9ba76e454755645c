// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the notebook gets a screen reader to speak. Orca 43, the screen reader of Debian 12, reads a
// changed description or name from the change event's data, which Qt 6.4's AT-SPI bridge fills with
// the object instead of the text: a change on the notebook itself goes unheard. What Orca does read,
// every time, is the object that the accessibility focus moves to. So the notebook holds two text
// objects of its own that are never on screen and never take the keyboard; each announcement goes into
// the one that does not have the accessibility focus, and the focus moves there, while the keyboard
// focus stays on the notebook. Two, because Orca says nothing when the focus moves to where it is.

#include <QAccessibleInterface>
#include <QString>

namespace gorlo {

class AnnouncementAccessible : public QAccessibleInterface {
  public:
    explicit AnnouncementAccessible(QAccessibleInterface* notebook) : notebook_(notebook) {}

    void setWords(const QString& words) { words_ = words; }
    void setCurrent(bool current) { current_ = current; }
    bool isCurrent() const { return current_; }

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override { return notebook_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    // A role of the game's own: the desktop has none for spoken news, and a screen reader says no role
    // name for it, only the words.
    QAccessible::Role role() const override { return QAccessible::UserRole; }
    QAccessible::State state() const override;

  private:
    QAccessibleInterface* notebook_;
    QString words_;
    bool current_ = false;
};

} // namespace gorlo
