#include "model/CheckedIncrement.h"
#include "model/CodeForms.h"
#include "model/Model.h"
#include "model/PacketFlow.h"
#include "model/QuietStretch.h"
#include "model/QuietTicks.h"
#include "model/ScriptedStream.h"
#include "model/SilentWindow.h"
#include "text/AppError.h"

namespace packetsim {

namespace {

// The 64-bit queue sums keep the unsigned rule: an overflow wraps and raises.
void AddToSum(std::uint64_t& sum, std::uint64_t amount) {
    if (__builtin_add_overflow(sum, amount, &sum)) [[unlikely]] {
        Raise(ErrorKind::IntegerOverflow);
    }
}

template <class Window, class Clock> void StartIdleLinks(ModelState& state, Window& window, Clock& clock) {
    ForEachLink([&](auto index) {
        constexpr const LinkBinding& link = Links[index];
        if (!(state.*link.busy) && state.*link.source() != 0) {
            StartTransfer(state, window, link, false);
            clock.Started(state, index);
        }
    });
}

template <class Stream, class Window, class Clock>
void CompleteDueTransfers(ModelState& state, Stream& stream, Window& window, Clock& clock) {
    ForEachLink([&](auto index) {
        constexpr const LinkBinding& link = Links[index];
        if (state.*link.busy && clock.LinkUp(state, index)) {
            CompleteTransfer(state, stream, window, link);
            if (state.*link.busy) {
                clock.Started(state, index); // failed: the same packet again
            }
        }
        if (state.*link.failed) {
            CheckedIncrement(state.*link.failTicks);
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

void AddQueueSums(ModelState& state) {
    AddToSum(state.queueSumA, state.queueA);
    // Both additions are checked before queueSumB changes.
    std::uint64_t sumB = state.queueSumB;
    AddToSum(sumB, state.queueB1);
    AddToSum(sumB, state.queueB2);
    state.queueSumB = sumB;
}

template <class Stream, class Window, class Clock = quiet::TestedTimes>
void Tick(ModelState& state, Stream& stream, Window& window, Clock&& clock = {}) {
    CheckedIncrement(state.modelTime);
    if (clock.ArrivalUp(state) && state.seriesT1.count < state.packetTotal) {
        PacketArrival(state, stream, window);
        clock.Arrived(state);
    }
    window.post(Notification::UM_TIME);
    StartIdleLinks(state, window, clock);
    CompleteDueTransfers(state, stream, window, clock);
    CheckReserve(state, stream, window);
    if (state.delivered >= state.packetTotal) {
        FinishRun(state, window);
    }
    AddQueueSums(state);
}

template <class Window>
PACKETSIM_VEX_CODE void VexTick(ModelState& state, UniformStream& stream, Window& window) {
    Tick(state, stream, window);
}

template <class Window>
PACKETSIM_PLAIN_CODE void PlainTick(ModelState& state, UniformStream& stream, Window& window) {
    Tick(state, stream, window);
}

template <class Window> void TickIn(CodeForm form, ModelState& state, UniformStream& stream, Window& window) {
    if (form == CodeForm::Vex) {
        VexTick(state, stream, window);
    } else {
        PlainTick(state, stream, window);
    }
}

template <class Window> void DispatchedTick(ModelState& state, UniformStream& stream, Window& window) {
    TickIn(RunsVexCode() ? CodeForm::Vex : CodeForm::Plain, state, stream, window);
}

// The look-ahead, the skip and the tick compiled as one body: the values
// the look-ahead reads stay in registers for the tick, and a stride costs
// one call.
template <class Window>
Stride StrideOf(ModelState& state, UniformStream& stream, Window& window, DueTimes& due,
                std::uint64_t quietLimit) {
    quiet::KeptTimes clock{due};
    const std::uint32_t ahead = quiet::TicksAhead(state, clock);
    if (ahead >= quietLimit) {
        const auto limited = static_cast<std::uint32_t>(quietLimit);
        quiet::Skip(state, limited);
        return {limited, false};
    }
    quiet::Skip(state, ahead);
    Tick(state, stream, window, clock);
    return {ahead, true};
}

PACKETSIM_VEX_CODE Stride VexStride(ModelState& state, UniformStream& stream, SilentWindow& window,
                                    DueTimes& due, std::uint64_t quietLimit) {
    return StrideOf(state, stream, window, due, quietLimit);
}

PACKETSIM_PLAIN_CODE Stride PlainStride(ModelState& state, UniformStream& stream, SilentWindow& window,
                                        DueTimes& due, std::uint64_t quietLimit) {
    return StrideOf(state, stream, window, due, quietLimit);
}

using StrideForm = Stride (*)(ModelState&, UniformStream&, SilentWindow&, DueTimes&, std::uint64_t);
const StrideForm ChosenStride = RunsVexCode() ? VexStride : PlainStride;

} // namespace

Stride SilentStrideIn(CodeForm form, ModelState& state, UniformStream& stream, SilentWindow& window,
                      DueTimes& due, std::uint64_t quietLimit) {
    return form == CodeForm::Vex ? VexStride(state, stream, window, due, quietLimit)
                                 : PlainStride(state, stream, window, due, quietLimit);
}

Stride SilentStride(ModelState& state, UniformStream& stream, SilentWindow& window, DueTimes& due,
                    std::uint64_t quietLimit) {
    // The form is chosen before main: a run makes hundreds of strides, and a
    // choice made here would cost each of them a call frame of its own.
    return ChosenStride(state, stream, window, due, quietLimit);
}

DueTimes DueTimesOf(const ModelState& state) {
    DueTimes due;
    quiet::KeptTimes{due}.Reset(state);
    return due;
}

void ModelTickIn(CodeForm form, ModelState& state, UniformStream& stream, ModelWindow& window) {
    TickIn(form, state, stream, window);
}

void ModelTick(ModelState& state, UniformStream& stream, ModelWindow& window) {
    DispatchedTick(state, stream, window);
}

void ModelTick(ModelState& state, UniformStream& stream, SilentWindow& window) {
    DispatchedTick(state, stream, window);
}

void SilentTickIn(CodeForm form, ModelState& state, UniformStream& stream, SilentWindow& window) {
    TickIn(form, state, stream, window);
}

void ModelTick(ModelState& state, ScriptedStream& stream, ModelWindow& window) {
    Tick(state, stream, window);
}

} // namespace packetsim
