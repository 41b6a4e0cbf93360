#include "ui/WindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace packetsim {

CommandKeysFirst::CommandKeysFirst(QWidget& window) : QObject(&window), window_(window) {
    qApp->installEventFilter(this);
}

bool CommandKeysFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto* control = qobject_cast<QWidget*>(watched);
    if (control == nullptr || control->window() != &window_) {
        return false;
    }
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* action : window_.findChildren<QAction*>()) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            // Left unaccepted, the key goes on to the shortcuts: the command's.
            event->ignore();
            return true;
        }
    }
    return false;
}

void CloseOnEscape(QWidget& window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

} // namespace packetsim
