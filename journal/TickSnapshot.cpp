/*
 * Copies the ModelState variables a journal needs into a flat TickSnapshot, folding the separately
 * named variables of each link into one LinkSnapshot per link. Snapshots hold values only, so one
 * taken before a tick stays unchanged while the tick alters the state.
 */
#include "journal/TickSnapshot.h"

namespace packetsim {

namespace {

LinkSnapshot LinkOf(bool busy, bool failed, std::uint32_t start, std::uint32_t transfers,
                    const DurationSeries& series, double duration) {
    // The completions are the series' count, which DurationSeries::Release leaves alone, so a
    // snapshot taken after the run's last tick still has them.
    return {busy, failed, start, transfers, series.count, duration};
}

} // namespace

std::uint32_t TickSnapshot::sourceOf(Link which) const {
    switch (which) {
    case Link::AB1:
    case Link::AB2:
        return queueA;
    case Link::BC1:
        return queueB1;
    case Link::BC2:
        return queueB2;
    }
    // Reached only by a value outside the four links.
    return 0;
}

TickSnapshot TakeSnapshot(const ModelState& state) {
    TickSnapshot snapshot;
    snapshot.modelTime = state.modelTime;
    snapshot.lastArrivalTime = state.lastArrivalTime;
    snapshot.arrivalInterval = state.arrivalInterval;
    snapshot.arrivals = state.seriesT1.count;
    snapshot.packetTotal = state.packetTotal;
    snapshot.queueA = state.queueA;
    snapshot.queueB1 = state.queueB1;
    snapshot.queueB2 = state.queueB2;
    snapshot.delivered = state.delivered;
    snapshot.capacityP = state.capacityP;
    snapshot.reserves = state.seriesT6.count;
    snapshot.reserveTime = state.reserveTime;
    // The order must be that of Link, because link() uses the enum value as the index here.
    snapshot.links = {
        LinkOf(state.busyAB1, state.failedAB1, state.startAB1, state.transfersAB1, state.seriesT2,
               state.durAB1),
        LinkOf(state.busyAB2, state.failedAB2, state.startAB2, state.transfersAB2, state.seriesT3,
               state.durAB2),
        LinkOf(state.busyBC1, state.failedBC1, state.startBC1, state.transfersBC1, state.seriesT4,
               state.durBC1),
        LinkOf(state.busyBC2, state.failedBC2, state.startBC2, state.transfersBC2, state.seriesT5,
               state.durBC2),
    };
    return snapshot;
}

} // namespace packetsim
