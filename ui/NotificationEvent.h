#pragma once
// A display notification as a posted Qt event whose type is the notification's
// number. Notifications are never merged or dropped: every post is one delivery.

#include "model/Notifications.h"

#include <QEvent>

class QObject;

namespace packetsim {

class NotificationEvent : public QEvent {
  public:
    explicit NotificationEvent(Notification notification);
    ~NotificationEvent() override;
    NotificationEvent(const NotificationEvent&) = delete;
    NotificationEvent& operator=(const NotificationEvent&) = delete;

    Notification notification() const { return static_cast<Notification>(type()); }

    // Marks the event as being delivered: it no longer counts as waiting.
    void markDelivered();

    // Notifications posted and not yet delivered, in the whole process.
    static int waiting();

  private:
    bool delivered_ = false;
};

// The notification an event stands for, or nullptr if it is none of the eight.
NotificationEvent* AsNotification(QEvent* event);

// Posts the notification to the receiver; returns at once.
void PostNotification(QObject* receiver, Notification notification);

// Lets the event loop deliver whatever is waiting (notifications, input,
// repaints, a due timer tick) until no notification is left waiting.
void DeliverWaitingEvents();

} // namespace packetsim
