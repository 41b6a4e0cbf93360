#pragma once
// The tick's body (model/ModelTick.cpp tells its steps and forms), as a
// template over the stream it draws from, the window it posts to and the way
// it tests its times, so that each form of the tick compiles the whole body
// as its own: the window's, the batch runner's stride and the forms the tests
// hold equal (model/testing/TickForms.h).

#include "model/Links.h"
#include "model/Model.h"
#include "model/PacketFlow.h"
#include "model/QuietStretch.h"
#include "model/Stride.h"
#include "text/AppError.h"
#include "text/Guards.h"

namespace packetsim::tick {

template <class Window, class TimeTests>
void StartIdleLinks(ModelState& state, Window& window, TimeTests& tests) {
    ForEachLink([&](auto index) {
        constexpr const LinkBinding& link = Links[index];
        if (!(state.*link.busy) && state.*link.source() != 0) {
            StartTransfer(state, window, link, false);
            tests.started(state, index);
        }
    });
}

template <class Stream, class Window, class TimeTests>
void CompleteDueTransfers(ModelState& state, Stream& stream, Window& window, TimeTests& tests) {
    ForEachLink([&](auto index) {
        constexpr const LinkBinding& link = Links[index];
        if (state.*link.busy && tests.linkUp(state, index)) {
            CompleteTransfer(state, stream, window, link);
            if (state.*link.busy) {
                tests.started(state, index); // failed: the same packet again
            }
        }
        if (state.*link.failed) {
            Increment(state.*link.failTicks);
        }
    });
}

template <class Stream, class Window> void CheckReserve(ModelState& state, Stream& stream, Window& window) {
    ForEachLink([&](auto index) {
        constexpr const LinkBinding& link = Links[index];
        if constexpr (link.reservePath) {
            if (!(state.*link.busy) && state.*link.source() != 0) {
                ReserveCheck(state, stream, window, link);
            } else {
                window.post(link.linkNotification);
            }
        }
    });
}

// The 64-bit queue sums keep the unsigned rule: an overflow wraps and raises.
inline void AddQueueSums(ModelState& state) {
    AddTo(state.queueSumA, state.queueA);
    // Both additions are checked before queueSumB changes.
    std::uint64_t sumB = state.queueSumB;
    AddTo(sumB, state.queueB1);
    AddTo(sumB, state.queueB2);
    state.queueSumB = sumB;
}

// One tick, every step as the flow chart draws it, told to the observer.
template <class Stream, class Window, class Observer = SilentObserver,
          class TimeTests = stretch::StateTimeTests>
void Tick(ModelState& state, Stream& stream, Window& window, Observer&& observer = {},
          TimeTests&& tests = {}) {
    Increment(state.modelTime);
    if (tests.arrivalUp(state) && state.seriesT1.count < state.packetTotal) {
        PacketArrival(state, stream, window);
        tests.arrived(state);
    }
    window.post(Notification::UM_TIME);
    StartIdleLinks(state, window, tests);
    CompleteDueTransfers(state, stream, window, tests);
    CheckReserve(state, stream, window);
    if (state.delivered >= state.packetTotal) {
        FinishRun(state, window, observer);
    }
    AddQueueSums(state);
    observer.tickDone(state);
}

// The look-ahead, the skip and the tick compiled as one body: the values
// the look-ahead reads stay in registers for the tick, and a stride costs
// one call.
template <class Stream, class Window>
Stride StrideOf(ModelState& state, Stream& stream, Window& window, DueTimes& due,
                std::uint64_t stretchLimit) {
    stretch::DueTimeTests tests{due};
    const std::uint32_t ahead = stretch::LengthAhead(state, tests);
    if (ahead >= stretchLimit) {
        const auto limited = static_cast<std::uint32_t>(stretchLimit);
        stretch::Skip(state, limited);
        return {limited, false};
    }
    stretch::Skip(state, ahead);
    Tick(state, stream, window, SilentObserver{}, tests);
    return {ahead, true};
}

} // namespace packetsim::tick
