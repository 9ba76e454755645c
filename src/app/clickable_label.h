#pragma once
// A label that answers a click like a button: a left press and release both inside it.

#include <QLabel>

class ClickableLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ClickableLabel(QWidget* parent = nullptr);

    // A click from code or from an assistive tool: like the mouse's, it reaches only a shown label.
    void click();

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};
