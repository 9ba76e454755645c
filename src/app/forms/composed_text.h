// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text the desktop composes for the main window: a dead key and the key after it ("^" then "e" gives
// "ê"), or whatever an input method commits. It comes as an input-method event, not as key presses,
// and only to a widget that says it takes input-method text; each of its characters is then handed on
// as a typed character would be. A key that composes nothing still arrives as a key press with its
// text, and the desktop never sends a key both ways.

#include <QObject>

#include <functional>

class QWidget;

namespace gorlo {

class ComposedText : public QObject {
  public:
    using Receiver = std::function<void(char16_t)>;

    ComposedText(Receiver receiver, QObject* parent);

    // The widget takes composed text from now on: it may hold the keyboard focus.
    void listenTo(QWidget* widget);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Receiver receiver_;
};

} // namespace gorlo
