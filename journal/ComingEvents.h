#pragma once
// What the state holds in store: when the next packet arrives, when each busy
// link's transfer ends, whether the reserve path will be taken, and from
// these the next tick at which anything can happen. Every tick before that
// one only counts time: the next-event time advance jumps straight to it.

#include "journal/TickSnapshot.h"
#include "text/LocaleFormats.h"

#include <QStringList>

#include <array>
#include <cstdint>

namespace packetsim {

struct LinkOutlook {
    bool busy = false;
    bool repeating = false;    // the transfer under way repeats a failed one
    long double endsAt = 0;    // busy: model time at which the transfer is over
    std::uint32_t endTick = 0; // busy: the tick whose completion test ends it
    std::uint32_t waiting = 0; // packets in the queue it takes from
    double duration = 0;       // busy: this transfer's; idle: the next one's
};

struct ComingEvents {
    std::uint32_t modelTime = 0;
    bool arrivalsLeft = false;
    long double nextArrivalAt = 0;
    std::uint32_t nextArrivalTick = 0;
    std::array<LinkOutlook, LinkCount> links{};
    std::uint64_t storeB = 0;
    std::uint32_t capacityP = 0;
    bool reserveEngaged = false; // a BC transfer taking a packet now would use the reserve duration
    double reserveTime = 0;
    // The first tick at which something can happen; 0 when nothing is pending.
    std::uint32_t nextEventTick = 0;
};

// The next event is the model's own look-ahead (NextEventTime), so the panel
// tells the tick at which the batch runner's stride stops.
ComingEvents ComingEventsOf(const ModelState& state);

// The first tick after `now` whose time test finds `since` + `interval` up.
std::uint32_t DueTick(std::uint32_t now, std::uint32_t since, double interval);

// The panel's lines; `ticks` and `busyTicks` are the journal's counts.
QStringList ComingEventsText(const ComingEvents& coming, std::uint64_t ticks, std::uint64_t busyTicks,
                             const LocaleFormats& formats);

} // namespace packetsim
