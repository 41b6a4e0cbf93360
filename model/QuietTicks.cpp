#include "model/QuietTicks.h"

#include "model/Links.h"
#include "model/PacketFlow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace packetsim {

namespace {

constexpr std::uint32_t MaxCount = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t MaxSum = std::numeric_limits<std::uint64_t>::max();
// Later than any 32-bit model time.
constexpr std::uint64_t Never = std::uint64_t{1} << 33;

// At most `ticks`, fewer when raising `value` by `step` per tick for that
// many ticks would take it beyond `limit`. The division is left to the rare
// counter that is close to its limit.
std::uint64_t WithinLimit(std::uint64_t ticks, std::uint64_t value, std::uint64_t limit, std::uint64_t step) {
    std::uint64_t added = 0;
    if (!__builtin_mul_overflow(ticks, step, &added) && added <= limit - value) {
        return ticks;
    }
    return (limit - value) / step;
}

// DueTime for the intervals the fast way cannot decide: the extended sum
// itself and its ceiling.
[[gnu::noinline]] std::uint64_t ExtendedDueTime(std::uint32_t since, double interval) {
    const long double due = static_cast<long double>(since) + static_cast<long double>(interval);
    if (!(due > 0)) {
        return 0; // also a NaN sum, which leaves the work to single ticks
    }
    if (due >= static_cast<long double>(Never)) {
        return Never;
    }
    return static_cast<std::uint64_t>(std::ceil(due));
}

// The earliest time at which something other than the clock happens.
std::uint64_t NextEventTime(const ModelState& state) {
    std::uint64_t next = Never;
    if (state.seriesT1.count < state.packetTotal) {
        next = DueTime(state.lastArrivalTime, state.arrivalInterval);
    }
    ForEachLink([&](auto index) {
        constexpr const LinkBinding& link = Links[index];
        if (state.*link.busy) {
            next = std::min(next, DueTime(state.*link.start, state.*link.duration));
        } else if (state.*link.source != 0) {
            next = 0; // it starts in the next tick
        }
    });
    return next;
}

} // namespace

bool NothingHappensAt(const ModelState& state, std::uint32_t time) {
    const auto farFromDue = [time](std::uint32_t since, double interval) {
        return FarBeforeDue(time, since, interval);
    };
    bool quiet = state.delivered < state.packetTotal;
    quiet &= !(state.seriesT1.count < state.packetTotal) |
             farFromDue(state.lastArrivalTime, state.arrivalInterval);
    ForEachLink([&](auto index) {
        constexpr const LinkBinding& link = Links[index];
        const bool busy = state.*link.busy;
        quiet &= (busy & farFromDue(state.*link.start, state.*link.duration)) |
                 (!busy & (state.*link.source == 0));
    });
    return quiet;
}

std::uint64_t DueTime(std::uint32_t since, double interval) {
    // The tick compares with the extended sum since + interval, and an
    // integer time is at or past that sum exactly when it is at or past its
    // ceiling. For the usual interval the ceiling follows from the integer
    // and fractional parts alone: a fraction of at least 2^-30 cannot vanish
    // in a sum below 2^33, whose last place is at most 2^-31.
    if (interval >= 0 && interval < 0x1p31) {
        const auto whole = static_cast<std::int64_t>(interval);
        const double fraction = interval - static_cast<double>(whole); // exact
        if (fraction == 0) {
            return since + static_cast<std::uint64_t>(whole);
        }
        if (fraction >= 0x1p-30) {
            return since + static_cast<std::uint64_t>(whole) + 1;
        }
    }
    return ExtendedDueTime(since, interval);
}

std::uint32_t QuietTicksAhead(const ModelState& state) {
    // Most looks ahead come right after a tick that acted and find the next
    // one acting too; the branch-free test settles those before any due
    // time is worked out.
    if (state.modelTime == MaxCount || !NothingHappensAt(state, state.modelTime + 1)) {
        return 0;
    }
    const std::uint64_t next = NextEventTime(state);
    std::uint64_t ticks = next - state.modelTime - 1;
    ticks = WithinLimit(ticks, state.modelTime, MaxCount, 1);
    ForEachLink([&](auto index) {
        constexpr const LinkBinding& link = Links[index];
        if (state.*link.failed) {
            ticks = WithinLimit(ticks, state.*link.failTicks, MaxCount, 1);
        }
    });
    ticks = WithinLimit(ticks, state.queueSumA, MaxSum, state.queueA);
    ticks = WithinLimit(ticks, state.queueSumB, MaxSum, std::uint64_t{state.queueB1} + state.queueB2);
    return static_cast<std::uint32_t>(ticks);
}

void SkipQuietTicks(ModelState& state, std::uint32_t ticks) {
    state.modelTime += ticks;
    ForEachLink([&](auto index) {
        constexpr const LinkBinding& link = Links[index];
        if (state.*link.failed) {
            state.*link.failTicks += ticks;
        }
    });
    state.queueSumA += std::uint64_t{ticks} * state.queueA;
    state.queueSumB += std::uint64_t{ticks} * (std::uint64_t{state.queueB1} + state.queueB2);
}

} // namespace packetsim
