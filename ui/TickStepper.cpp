#include "ui/TickStepper.h"

#include "ui/RunSession.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <utility>

namespace packetsim {

TickStepper::TickStepper(RunSession& session, std::function<void()> timerTick)
    : session_(session), timerTick_(std::move(timerTick)) {}

bool TickStepper::canStep() const {
    return !stepping_ && session_.paused();
}

bool TickStepper::tick() {
    timerTick_();
    // The notifications go out in the order posted before the next tick, as
    // the event loop gives them priority over a timer event.
    QCoreApplication::sendPostedEvents();
    session_.noteStepped();
    // Clicks and repaints between the ticks of a long stride: Стоп/Пуск
    // resumes the run and ends the stride.
    QCoreApplication::processEvents();
    return session_.paused();
}

template <typename Until> void TickStepper::stepWhile(Until until) {
    if (!canStep()) {
        return;
    }
    const QScopedValueRollback<bool> busy(stepping_, true);
    while (tick() && !until()) {
    }
}

void TickStepper::stepTick() {
    stepWhile([] { return true; });
}

void TickStepper::stepToEvent(std::uint32_t limit) {
    std::uint32_t ticks = 0;
    stepWhile([&] { return session_.journal().lastTickHadEvents() || ++ticks >= limit; });
}

void TickStepper::stepToTime(std::uint32_t time) {
    if (session_.state().modelTime >= time) {
        return;
    }
    stepWhile([&] { return session_.state().modelTime >= time; });
}

} // namespace packetsim
