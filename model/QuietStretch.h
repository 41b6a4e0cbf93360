#pragma once
// The quiet stretch (model/Stride.h): the tick's time tests, the look-ahead
// that finds how long the stretch is, and the step that does it, written here
// so that the stride (model/TickBody.h) compiles them into its own body.

#include "model/DueTime.h"
#include "model/Links.h"
#include "model/ModelState.h"
#include "model/Stride.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace packetsim::stretch {

inline constexpr std::uint32_t MaxCount = std::numeric_limits<std::uint32_t>::max();
inline constexpr std::uint64_t MaxSum = std::numeric_limits<std::uint64_t>::max();

// At most `ticks`, fewer when raising `value` by `step` per tick for that
// many ticks would take it beyond `limit`. The division is left to the rare
// counter that is close to its limit.
inline std::uint64_t WithinLimit(std::uint64_t ticks, std::uint64_t value, std::uint64_t limit,
                                 std::uint64_t step) {
    std::uint64_t added = 0;
    if (!__builtin_mul_overflow(ticks, step, &added) && added <= limit - value) {
        return ticks;
    }
    return (limit - value) / step;
}

// The tick's time tests made from the state's times at every test: the tick
// as the flow chart draws it.
struct StateTimeTests {
    static bool arrivalUp(const ModelState& state) {
        return TimeIsUp(state.modelTime, state.lastArrivalTime, state.arrivalInterval);
    }
    template <std::size_t L>
    static bool linkUp(const ModelState& state, std::integral_constant<std::size_t, L>) {
        constexpr const LinkBinding& link = Links[L];
        return TimeIsUp(state.modelTime, state.*link.start, state.*link.duration);
    }
    static std::uint64_t arrivalDue(const ModelState& state) {
        return DueTime(state.lastArrivalTime, state.arrivalInterval);
    }
    template <std::size_t L>
    static std::uint64_t linkDue(const ModelState& state, std::integral_constant<std::size_t, L>) {
        constexpr const LinkBinding& link = Links[L];
        return DueTime(state.*link.start, state.*link.duration);
    }
    static void arrived(const ModelState&) {}
    template <std::size_t L> static void started(const ModelState&, std::integral_constant<std::size_t, L>) {}
};

// The same tests made against the due times (model/Stride.h) kept from the
// moment the times they follow from were set: a new arrival interval, a
// transfer started. A test is then one integer comparison.
struct DueTimeTests {
    DueTimes& due;

    void reset(const ModelState& state) {
        arrived(state);
        ForEachLink([&](auto index) { started(state, index); });
    }
    bool arrivalUp(const ModelState& state) const { return state.modelTime >= due.arrival; }
    template <std::size_t L>
    bool linkUp(const ModelState& state, std::integral_constant<std::size_t, L>) const {
        return state.modelTime >= due.links[L];
    }
    std::uint64_t arrivalDue(const ModelState&) const { return due.arrival; }
    template <std::size_t L>
    std::uint64_t linkDue(const ModelState&, std::integral_constant<std::size_t, L>) const {
        return due.links[L];
    }
    void arrived(const ModelState& state) { due.arrival = StateTimeTests::arrivalDue(state); }
    template <std::size_t L>
    void started(const ModelState& state, std::integral_constant<std::size_t, L> index) {
        due.links[L] = StateTimeTests::linkDue(state, index);
    }
};

// The earliest time at which the tick does more than a quiet tick, by the
// tick's own tests: the run at its end, a link idle with a packet waiting (it
// starts in the next tick), an arrival due or a transfer due. The tests that
// need no due time come first: they settle most looks ahead, which come right
// after a tick that acted.
template <class TimeTests = StateTimeTests>
std::uint64_t NextEventTime(const ModelState& state, const TimeTests& tests = {}) {
    bool startsOrEnds = state.delivered >= state.packetTotal;
    ForEachLink([&](auto index) {
        constexpr const LinkBinding& link = Links[index];
        startsOrEnds |= !(state.*link.busy) & (state.*link.source() != 0);
    });
    if (startsOrEnds) {
        return 0;
    }
    std::uint64_t next = NeverDue;
    if (state.seriesT1.count < state.packetTotal) {
        next = tests.arrivalDue(state);
    }
    ForEachLink([&](auto index) {
        constexpr const LinkBinding& link = Links[index];
        if (state.*link.busy) {
            next = std::min(next, tests.linkDue(state, index));
        }
    });
    return next;
}

// The length of the quiet stretch ahead: the ticks before the next event,
// bounded so that none of the counters they raise can overflow in them.
template <class TimeTests = StateTimeTests>
std::uint32_t LengthAhead(const ModelState& state, const TimeTests& tests = {}) {
    const std::uint64_t next = NextEventTime(state, tests);
    if (next <= std::uint64_t{state.modelTime} + 1) {
        return 0;
    }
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

// Does `ticks` quiet ticks, no more than LengthAhead allows.
inline void Skip(ModelState& state, std::uint32_t ticks) {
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

} // namespace packetsim::stretch
