#include "ui/NotificationEvent.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace packetsim {

static_assert(static_cast<int>(Notification::UM_STORE_A) >= QEvent::User,
              "notification numbers must lie in the user event range");

namespace {

int waitingCount = 0;

bool IsNotificationType(QEvent::Type type) {
    return std::any_of(std::begin(AllNotifications), std::end(AllNotifications),
                       [type](Notification n) { return static_cast<int>(n) == type; });
}

} // namespace

NotificationEvent::NotificationEvent(Notification notification)
    : QEvent(static_cast<QEvent::Type>(notification)) {
    ++waitingCount;
}

NotificationEvent::~NotificationEvent() {
    // An event destroyed undelivered (its receiver went away) waits no longer.
    markDelivered();
}

void NotificationEvent::markDelivered() {
    if (!delivered_) {
        delivered_ = true;
        --waitingCount;
    }
}

int NotificationEvent::waiting() {
    return waitingCount;
}

NotificationEvent* AsNotification(QEvent* event) {
    return IsNotificationType(event->type()) ? dynamic_cast<NotificationEvent*>(event) : nullptr;
}

void PostNotification(QObject* receiver, Notification notification) {
    QCoreApplication::postEvent(receiver, new NotificationEvent(notification));
}

void DeliverWaitingEvents() {
    // One pass delivers everything posted before it began, then input and a
    // due timer tick; what those post is delivered by the next pass.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (NotificationEvent::waiting() > 0);
}

} // namespace packetsim
