#pragma once
// Makes Enter in the watched controls click one button, as a default button
// of a dialog would (a plain window has no default button of its own).

#include <QObject>

class QAbstractButton;

namespace packetsim {

class EnterClicksButton : public QObject {
    Q_OBJECT
  public:
    EnterClicksButton(QAbstractButton* button, QObject* parent);

    // Watches a control: Enter pressed in it clicks the button.
    void watch(QObject* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAbstractButton* button_;
};

} // namespace packetsim
