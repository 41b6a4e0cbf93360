#pragma once
// The few variables of ModelState that tell what a tick did, copied before and
// after it. A copy of the whole state would copy the six duration series.

#include "model/Links.h"
#include "model/ModelState.h"
#include "model/ModelWindow.h"

#include <array>
#include <cstdint>

namespace packetsim {

struct LinkSnapshot {
    bool busy = false;
    bool failed = false; // repeating a failed transfer
    std::uint32_t start = 0;
    std::uint32_t transfers = 0;   // packets taken from the feeding queue
    std::uint32_t completions = 0; // count of the link's duration series
    double duration = 0;           // current transfer's while busy, next one's while idle
};

struct TickSnapshot {
    std::uint32_t modelTime = 0;
    std::uint32_t lastArrivalTime = 0;
    double arrivalInterval = 0;
    std::uint32_t arrivals = 0; // countT1
    std::uint32_t packetTotal = 0;
    std::array<std::uint32_t, PlaceCount> counts{}; // queueA, queueB1, queueB2, delivered
    std::uint32_t capacityP = 0;
    std::uint32_t reserves = 0; // countT6: reserve engagements
    double reserveTime = 0;
    std::array<LinkSnapshot, LinkCount> links{};

    const LinkSnapshot& link(Link which) const { return links[static_cast<std::size_t>(which)]; }
    std::uint32_t count(Place place) const { return counts[static_cast<std::size_t>(place)]; }
    std::uint32_t& count(Place place) { return counts[static_cast<std::size_t>(place)]; }
    // The queue a link takes packets from.
    std::uint32_t sourceOf(Link which) const { return count(BindingOf(which).from); }
    // Packets in store B.
    std::uint64_t storeB() const { return std::uint64_t{count(Place::QueueB1)} + count(Place::QueueB2); }
};

TickSnapshot TakeSnapshot(const ModelState& state);

} // namespace packetsim
