/*
 * An event filter that turns Enter in the watched controls into a click on one button. Other
 * events go on to QObject's filter.
 */
#include "ui/EnterClicksButton.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace packetsim {

EnterClicksButton::EnterClicksButton(QAbstractButton* button, QObject* parent)
    : QObject(parent), button_(button) {}

void EnterClicksButton::watch(QObject* control) {
    control->installEventFilter(this);
}

bool EnterClicksButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, so that flag is masked out; Ctrl+Enter or
        // Shift+Enter still reaches the control.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (button_->isEnabled()) {
                button_->click();
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace packetsim
