#pragma once
// The frame shared by the About, Help, Records and start windows: a fixed-size dialog with only a
// close box, opened modally without a nested event loop, so that the game's timer and drawing go on
// behind it.

#include <QDialog>
#include <QSize>

class ModalWindow : public QDialog {
    Q_OBJECT

  public:
    explicit ModalWindow(QWidget* parent = nullptr);

    // Shows the window application-modal and returns at once. The first opening centres the whole
    // frame on the desktop; every later one shows the window where it last stood.
    void openModal();

  signals:
    // The window was hidden, however that came about.
    void closed();

  protected:
    // Labels take the size of their text, which is only known once their fonts are resolved.
    void fitLabelsToText();

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void centreFrameOnDesktop();
    void settleFirstPlacement();

    bool placed_ = false;
    // Some window systems tell the frame's size only once the window is on screen; until then the
    // first placement may have to be redone with the real frame.
    bool settling_ = false;
    QSize centredFrame_;
};
