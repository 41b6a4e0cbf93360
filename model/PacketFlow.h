#pragma once
// The steps of a tick, for ModelTick and for tests that drive one step alone.

#include "model/Links.h"
#include "model/ModelState.h"
#include "model/ModelWindow.h"
#include "model/UniformStream.h"

#include <cstdint>

namespace packetsim {

// The model time of its first arrival; StartRun sets lastArrivalTime to it.
inline constexpr std::uint32_t FirstArrivalBase = 52;
// The start time StartRun gives every link; read only while a link is busy.
inline constexpr std::uint32_t IdleStartTime = 10000;
// The DrawFailure result that means the transfer failed.
inline constexpr std::uint16_t FailureValue = 4;

// Whether `since` + `interval` is certainly not up at `now`, decided in
// double arithmetic: when the interval reaches at least one tick past the
// elapsed time, the extended sum cannot decide otherwise (rounding is
// monotonic and now - since + 1 is exact).
inline bool FarBeforeDue(std::uint32_t now, std::uint32_t since, double interval) {
    return interval >= static_cast<double>(static_cast<std::int64_t>(now) - since) + 1;
}

// Whether `since` + `interval` is up at `now`: the sum is formed and compared
// in extended precision, the unsigned times converted exactly. Far from the
// boundary the answer cannot depend on how the sum rounds, so only intervals
// within one tick of the elapsed time take the extended comparison.
inline bool TimeIsUp(std::uint32_t now, std::uint32_t since, double interval) {
    if (FarBeforeDue(now, since, interval)) {
        return false;
    }
    const double elapsed = static_cast<double>(static_cast<std::int64_t>(now) - since);
    if (interval <= elapsed - 1) {
        return true;
    }
    return static_cast<long double>(now) >=
           static_cast<long double>(since) + static_cast<long double>(interval);
}

void PacketArrival(ModelState& state, UniformStream& stream, ModelWindow& window);
void StartTransfer(ModelState& state, ModelWindow& window, const LinkBinding& link, bool retry);
void CompleteTransfer(ModelState& state, UniformStream& stream, ModelWindow& window, const LinkBinding& link);
// BC1 and BC2 only.
void ReserveCheck(ModelState& state, UniformStream& stream, ModelWindow& window, const LinkBinding& link);

} // namespace packetsim
