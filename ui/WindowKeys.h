#pragma once
// Keys that reach a window's commands whatever control has the focus.

#include <QObject>

class QWidget;

namespace packetsim {

// A line field takes some keys before any shortcut sees them: under X11,
// Ctrl+E moves to the end of the line, and the menu's Ctrl+E would never
// fire while a field has the focus, as it has when the window opens. This
// filter, on the whole application, lets the menu's keys of `window` pass
// the controls of that window to its commands. It is a child of `window`
// and ends with it.
class CommandKeysFirst : public QObject {
  public:
    explicit CommandKeysFirst(QWidget& window);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
};

// Escape closes `window` from any of its controls.
void CloseOnEscape(QWidget& window);

} // namespace packetsim
