#include "ui/TickStepper.h"

#include "ui/TForm1.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScopedValueRollback>

namespace packetsim {

TickStepper::TickStepper(TForm1& form, const TickJournal& journal) : form_(form), journal_(journal) {}

// Stop/Run is enabled from Start to the end of the run; the timer is off
// while the run is paused.
bool TickStepper::paused() const {
    const auto* stop = form_.findChild<QPushButton*>(QStringLiteral("btnStop"));
    return stop != nullptr && stop->isEnabled() && !form_.timerEnabled();
}

bool TickStepper::canStep() const {
    return !stepping_ && paused();
}

bool TickStepper::tick() {
    form_.Timer1Timer();
    // The notifications go out in the order posted before the next tick, as
    // the event loop gives them priority over a timer event.
    QCoreApplication::sendPostedEvents();
    if (afterTick) {
        afterTick();
    }
    // Clicks and repaints between the ticks of a long stride: Стоп/Пуск
    // resumes the run and ends the stride.
    QCoreApplication::processEvents();
    return paused();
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
    stepWhile([&] { return journal_.lastTickHadEvents() || ++ticks >= limit; });
}

void TickStepper::stepToTime(std::uint32_t time) {
    if (TheModelState().modelTime >= time) {
        return;
    }
    stepWhile([&] { return TheModelState().modelTime >= time; });
}

} // namespace packetsim
