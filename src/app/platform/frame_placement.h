// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a top-level window of the game first appears: centred on the desktop by its whole outer frame,
// title bar included, and never above or left of the desktop's top-left corner. Later showings leave
// the window where it last stood, so a window the user moved comes back at the new place.

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QSize>

#include <optional>

class QWidget;

namespace gorlo {

class FramePlacement : public QObject, public QAbstractNativeEventFilter {
  public:
    // Watches `window`, which it belongs to.
    explicit FramePlacement(QWidget* window);
    ~FramePlacement() override;

    // Called just before each showing, once the native window exists (QWidget::create()); only the
    // first one places the window.
    void beforeShow();
    // Called just after each showing.
    void afterShow();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void centreFrameOnDesktop();
    void settleFirstPlacement();
    void stopSettling();
    // The frame around the window; unknown while the window manager has yet to tell it.
    std::optional<QMargins> frameMargins() const;

    QWidget* window_;
    bool placed_ = false;
    // A window manager frames the window only once it is on screen, and may tell the frame's size
    // later still; until then the first placement is redone with the real frame, once.
    bool settling_ = false;
    QSize centredFrame_;
    bool listening_ = false;
    bool wmAnnouncesFrames_ = false;
};

} // namespace gorlo
