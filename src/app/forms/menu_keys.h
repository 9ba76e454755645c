// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard's ways into the menu bar. Qt's own: a lone Alt selects the bar, arrows and Enter work
// in it, and Escape steps back to the bar, then out of it. Added, as the system's own applications do
// it (menu_access.h): on the Linux desktops F10 opens the first menu, its first item selected, and
// Escape in a menu the bar does not hold the keyboard for (opened by F10 or by the mouse) closes it
// and gives the keys back at once; on Windows F10 selects the bar as a lone Alt does, and Escape keeps
// to Qt's way, which is Windows' own.
// And kept working while a screen reader listens, when Qt's accessibility bridge hands every key on late.

#include <QObject>

class QMenuBar;

namespace gorlo {

class MenuKeys : public QObject {
  public:
    explicit MenuKeys(QMenuBar* bar);
    ~MenuKeys() override;

    // What F10 does.
    void f10();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void openFirstMenu();
    void selectBar();

    QMenuBar* bar_;
    bool handingAlt_ = false;
};

} // namespace gorlo
