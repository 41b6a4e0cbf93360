#include "journal/ComingEvents.h"

#include "journal/EventText.h"
#include "model/DueTime.h"
#include "model/Stride.h"
#include "text/NumberText.h"

#include <algorithm>
#include <limits>

namespace packetsim {

namespace {

// Being the largest value, it loses to each real tick in std::min, so sources with nothing pending
// need no separate test.
constexpr std::uint32_t Never = std::numeric_limits<std::uint32_t>::max();

// The tick tests the sum in extended precision, the times converted exactly.
long double DueAt(std::uint32_t since, double interval) {
    return static_cast<long double>(since) + static_cast<long double>(interval);
}

LinkOutlook OutlookOf(const TickSnapshot& state, Link link) {
    const LinkSnapshot& snapshot = state.link(link);
    LinkOutlook outlook;
    outlook.busy = snapshot.busy;
    outlook.repeating = snapshot.busy && snapshot.failed;
    outlook.waiting = state.sourceOf(link);
    outlook.duration = snapshot.duration;
    // An idle link keeps endsAt and endTick at 0, so a reader has to test busy before using them.
    if (snapshot.busy) {
        outlook.endsAt = DueAt(snapshot.start, snapshot.duration);
        outlook.endTick = DueTick(state.modelTime, snapshot.start, snapshot.duration);
    }
    return outlook;
}

QString TickText(std::uint32_t tick) {
    return QStringLiteral("такт %1").arg(IntegerText(tick));
}

QString LinkLine(Link link, const LinkOutlook& outlook, const LocaleFormats& formats) {
    if (outlook.busy) {
        // The arguments go in by one multi-argument arg() call, so a percent sign inside an
        // inserted text is not taken for a place marker.
        return QStringLiteral("%1: занят%2, передача %3 мс кончится в %4 мс (%5)")
            .arg(LinkName(link), outlook.repeating ? QStringLiteral(" (повтор после сбоя)") : QString(),
                 MillisecondsText(outlook.duration, formats), MillisecondsText(outlook.endsAt, formats),
                 TickText(outlook.endTick));
    }
    const QString waiting =
        outlook.waiting == 0
            ? QStringLiteral("пакетов для него нет")
            : QStringLiteral("ждут пакетов: %1, начнёт в следующем такте").arg(IntegerText(outlook.waiting));
    return QStringLiteral("%1: свободен, %2; следующая передача — %3 мс")
        .arg(LinkName(link), waiting, MillisecondsText(outlook.duration, formats));
}

QString ReserveLine(const ComingEvents& coming, const LocaleFormats& formats) {
    const QString engaged = coming.reserveEngaged
                                ? QStringLiteral("резерв включён: передачи BC пойдут по резерву")
                                : QStringLiteral("резерв не включён");
    return QStringLiteral("Накопитель B: пакетов %1 при пороге %2 — %3; время резерва %4 мс")
        .arg(QString::number(coming.storeB), IntegerText(coming.capacityP), engaged,
             MillisecondsText(coming.reserveTime, formats));
}

QString CountsLine(std::uint64_t ticks, std::uint64_t busyTicks) {
    // Relies on busyTicks not exceeding ticks, or the unsigned difference would wrap; the journal
    // raises both by at most one per tick. With 1000 ticks and 40 busy ones the share is 960.
    const QString share =
        ticks == 0 ? QString() : QStringLiteral(", остальные %1 только сдвинули часы").arg(ticks - busyTicks);
    return QStringLiteral("Тактов сделано: %1, из них что-то произошло в %2%3")
        .arg(QString::number(ticks), QString::number(busyTicks), share);
}

// The look-ahead's time as the tick that does something: 0 for "nothing
// pending", also at the end of the clock and after the run, which no tick follows.
std::uint32_t NextEventTick(const ModelState& state) {
    if (state.delivered >= state.packetTotal) {
        return 0;
    }
    const std::uint64_t next = NextEventTime(state); // 0: the next tick
    const std::uint64_t tick = std::max<std::uint64_t>(next, std::uint64_t{state.modelTime} + 1);
    return tick >= Never ? 0 : static_cast<std::uint32_t>(tick);
}

} // namespace

std::uint32_t DueTick(std::uint32_t now, std::uint32_t since, double interval) {
    const std::uint64_t due = DueTime(since, interval); // the tick's own time test
    // Tested in 64 bits before the cast below, which would otherwise cut a late due time down to a
    // small, early tick.
    if (due > Never) {
        return Never;
    }
    // The tick at `now` is already done, so an overdue time falls to the next one: a due time of
    // 95 at now = 100 gives 101, while 107 stays 107. At the top of the range nothing is added, as
    // now + 1 would wrap to 0.
    return std::max(now + (now < Never ? 1U : 0U), static_cast<std::uint32_t>(due));
}

ComingEvents ComingEventsOf(const ModelState& model) {
    const TickSnapshot state = TakeSnapshot(model);
    ComingEvents coming;
    coming.modelTime = state.modelTime;
    coming.arrivalsLeft = state.arrivals < state.packetTotal;
    coming.nextArrivalAt = DueAt(state.lastArrivalTime, state.arrivalInterval);
    coming.nextArrivalTick = DueTick(state.modelTime, state.lastArrivalTime, state.arrivalInterval);
    coming.storeB = state.storeB();
    coming.capacityP = state.capacityP;
    coming.reserveEngaged = coming.storeB >= state.capacityP;
    coming.reserveTime = state.reserveTime;
    for (std::size_t k = 0; k < LinkCount; ++k) {
        coming.links[k] = OutlookOf(state, static_cast<Link>(k));
    }
    coming.nextEventTick = NextEventTick(model);
    return coming;
}

QStringList ComingEventsText(const ComingEvents& coming, std::uint64_t ticks, std::uint64_t busyTicks,
                             const LocaleFormats& formats) {
    QStringList lines;
    lines << QStringLiteral("Время модели: %1 мс").arg(IntegerText(coming.modelTime));
    lines << (coming.arrivalsLeft ? QStringLiteral("Следующий пакет придёт в A в %1 мс (%2)")
                                        .arg(MillisecondsText(coming.nextArrivalAt, formats),
                                             TickText(coming.nextArrivalTick))
                                  : QStringLiteral("Все пакеты уже пришли в A"));
    for (std::size_t k = 0; k < LinkCount; ++k) {
        lines << LinkLine(static_cast<Link>(k), coming.links[k], formats);
    }
    lines << ReserveLine(coming, formats);
    if (coming.nextEventTick != 0) {
        // Counts the ticks strictly between: model time 100 and next event 105 leave four, 101 to
        // 104. The test for 0 above keeps this unsigned subtraction from wrapping when nothing is
        // pending.
        const std::uint32_t quiet = coming.nextEventTick - coming.modelTime - 1;
        lines << QStringLiteral("Ближайшее событие: %1; тактов без событий до него: %2")
                     .arg(TickText(coming.nextEventTick), IntegerText(quiet));
    }
    lines << CountsLine(ticks, busyTicks);
    return lines;
}

} // namespace packetsim
