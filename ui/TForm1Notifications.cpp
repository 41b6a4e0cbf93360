// The display notification handlers: each reads the model state as it is at
// delivery and shows its part of it.

#include "model/Links.h"
#include "text/Guards.h"
#include "text/NumberText.h"
#include "ui/HandlerGuard.h"
#include "ui/NotificationEvent.h"
#include "ui/ProgressBars.h"
#include "ui/RunSession.h"
#include "ui/StaticText.h"
#include "ui/TForm1.h"
#include "ui_TForm1.h"

#include <QScopedValueRollback>
#include <QThread>

namespace packetsim {

namespace {

constexpr int PacketTopFirst = 16;
constexpr int PacketTopLast = 160;
constexpr int PacketStep = 2;
constexpr unsigned long PacketPauseMs = 40;

} // namespace

void TForm1::dispatchNotification(Notification notification) {
    Guarded([this, notification] {
        switch (notification) {
        case Notification::UM_STORE_A:
            UmStoreA();
            break;
        case Notification::UM_TIME:
            UmTime();
            break;
        case Notification::UM_LINK_AB1:
            UmLinkAB1();
            break;
        case Notification::UM_LINK_AB2:
            UmLinkAB2();
            break;
        case Notification::UM_STORE_B:
            UmStoreB();
            break;
        case Notification::UM_LINK_BC1:
            UmLinkBC1();
            break;
        case Notification::UM_LINK_BC2:
            UmLinkBC2();
            break;
        case Notification::UM_OUTPUT_C:
            UmOutputC();
            break;
        }
    });
}

// Store A and the packet animation: the packet flashes at its place for 40 ms
// and then moves two pixels down, back to the top after the bottom place.
void TForm1::UmStoreA() {
    ++storeADelivered_;
    const ModelState& state = session_.state();
    SetBarPosition(*ui_->pbEA, ToControlValue(state.queueA));
    ui_->stEA->setText(IntegerText(state.queueA));
    ui_->imPaket->setVisible(true);
    ui_->stT1->setText(FixedText(state.arrivalInterval, 0));
    if (deliveringWaitingEvents_) {
        // Nested in a delivery that is already letting events through: paint
        // the packet now instead of nesting a further wait.
        ui_->imPaket->repaint();
    } else {
        const QScopedValueRollback<bool> delivering(deliveringWaitingEvents_, true);
        DeliverWaitingEvents();
    }
    QThread::msleep(PacketPauseMs);
    ui_->imPaket->setVisible(false);
    movePacket();
}

void TForm1::showStateAsItStands() {
    const ModelState& state = session_.state();
    SetBarPosition(*ui_->pbEA, ToControlValue(state.queueA));
    ui_->stEA->setText(IntegerText(state.queueA));
    ui_->stT1->setText(FixedText(state.arrivalInterval, 0));
    ui_->imPaket->setVisible(false);
    // The picture goes round its places, so only the moves modulo the round count.
    const std::uint64_t posts = session_.windowMemory().storeAPosts;
    constexpr std::uint64_t places = (PacketTopLast - PacketTopFirst) / PacketStep + 1;
    for (std::uint64_t moves = (posts + places - storeADelivered_ % places) % places; moves > 0; --moves) {
        movePacket();
    }
    storeADelivered_ = posts;
    UmTime();
    UmStoreB();
    UmOutputC();
    QLabel* const counters[] = {ui_->st2AB1, ui_->st2AB2, ui_->st2BC1, ui_->st2BC2};
    for (int i = 0; i < LinkCount; ++i) {
        const auto link = static_cast<Link>(i);
        showLink(link);
        const std::uint32_t transfers = state.*BindingOf(link).transfers;
        SetAutoSizedText(*counters[i], transfers == 0 ? countersAtStart_[static_cast<std::size_t>(i)]
                                                      : IntegerText(transfers));
    }
}

void TForm1::movePacket() {
    const int top = ui_->imPaket->y();
    const int next = top >= PacketTopLast ? PacketTopFirst : top + PacketStep;
    ui_->imPaket->move(ui_->imPaket->x(), next);
}

void TForm1::UmTime() {
    ui_->edTTT->setText(IntegerText(session_.state().modelTime));
}

void TForm1::UmStoreB() {
    const ModelState& state = session_.state();
    const std::uint32_t stored = CheckedSum(state.queueB1, state.queueB2);
    SetBarPosition(*ui_->pbEB, ToControlValue(stored));
    ui_->stEB->setText(IntegerText(stored));
}

void TForm1::UmOutputC() {
    const ModelState& state = session_.state();
    SetBarPosition(*ui_->pbC, ToControlValue(state.delivered));
    ui_->stC->setText(IntegerText(state.delivered));
}

void TForm1::UmLinkAB1() {
    showLink(Link::AB1);
}

void TForm1::UmLinkAB2() {
    showLink(Link::AB2);
}

void TForm1::UmLinkBC1() {
    showLink(Link::BC1);
}

void TForm1::UmLinkBC2() {
    showLink(Link::BC2);
}

// A link shows its arrow and duration text while it is busy; its transfer
// counter is refreshed only by deliveries that find it busy.
void TForm1::showLink(Link link) {
    struct Controls {
        QLabel* picture;
        QLabel* duration;
        QLabel* counter;
    };
    const Controls controls[] = {{ui_->imAB1, ui_->stAB1, ui_->st2AB1},
                                 {ui_->imAB2, ui_->stAB2, ui_->st2AB2},
                                 {ui_->imBC1, ui_->stBC1, ui_->st2BC1},
                                 {ui_->imBC2, ui_->stBC2, ui_->st2BC2}};
    const Controls& c = controls[static_cast<int>(link)];
    const ModelState& state = session_.state();
    const LinkBinding& binding = BindingOf(link);
    const bool busy = state.*binding.busy;
    c.picture->setVisible(busy);
    c.duration->setVisible(busy);
    if (busy) {
        SetAutoSizedText(*c.counter, IntegerText(state.*binding.transfers));
    }
}

} // namespace packetsim
