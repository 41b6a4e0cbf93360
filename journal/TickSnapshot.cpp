#include "journal/TickSnapshot.h"

namespace packetsim {

TickSnapshot TakeSnapshot(const ModelState& state) {
    TickSnapshot snapshot;
    snapshot.modelTime = state.modelTime;
    snapshot.lastArrivalTime = state.lastArrivalTime;
    snapshot.arrivalInterval = state.arrivalInterval;
    snapshot.arrivals = state.seriesT1.count;
    snapshot.packetTotal = state.packetTotal;
    for (std::size_t place = 0; place < PlaceCount; ++place) {
        snapshot.counts[place] = state.*PlaceCounters[place];
    }
    snapshot.capacityP = state.capacityP;
    snapshot.reserves = state.seriesT6.count;
    snapshot.reserveTime = state.reserveTime;
    for (const LinkBinding& link : Links) {
        snapshot.links[static_cast<std::size_t>(link.link)] = {
            state.*link.busy,      state.*link.failed,         state.*link.start,
            state.*link.transfers, (state.*link.series).count, state.*link.duration};
    }
    return snapshot;
}

} // namespace packetsim
