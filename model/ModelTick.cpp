// The tick: one timer event, one model millisecond. Its steps, in order, as
// the flow chart draws them (the body is tick::Tick in model/TickBody.h):
//   1. the clock moves on by one;
//   2. a packet arrives in store A when its interval is up and packets are
//      left to come, and the next interval is drawn;
//   3. UM_TIME;
//   4. each idle link with a packet in its queue starts a transfer, in the
//      order AB1, AB2, BC1, BC2;
//   5. each busy link whose transfer time is up completes it, in the same
//      order: the packet goes on, or after a failure the same packet is sent
//      again; a link repeating a failed transfer counts the tick;
//   6. BC1 and BC2, idle with a packet waiting, check the reserve threshold,
//      and otherwise post their link notification;
//   7. the last packet at output C ends the run (FinishRun);
//   8. the queue lengths are added to their sums.
//
// The fast path: in a quiet tick nothing is due, so only steps 1, 8, the
// failed links' count and the posts happen. A window that ignores posts (the
// batch runner's) may do a quiet stretch, the quiet ticks ahead, in one step,
// and a stride does that together with the tick after it (SilentStride,
// model/Stride.h; the look-ahead and the skip are model/QuietStretch.h). The
// tick harness (tests/model/TickFormsTest.cpp) holds every form equal to
// ModelTick, tick by tick.
//
// Both ModelTick and the stride are compiled twice, as plain and as VEX code
// (model/CodeForms.h), the form chosen once per process.

#include "model/CodeForms.h"
#include "model/Model.h"
#include "model/SilentWindow.h"
#include "model/Stride.h"
#include "model/TickBody.h"

namespace packetsim {

namespace {

PACKETSIM_VEX_CODE void VexTick(ModelState& state, UniformStream& stream, ModelWindow& window,
                                RunObserver& observer) {
    tick::Tick(state, stream, window, observer);
}

PACKETSIM_PLAIN_CODE void PlainTick(ModelState& state, UniformStream& stream, ModelWindow& window,
                                    RunObserver& observer) {
    tick::Tick(state, stream, window, observer);
}

PACKETSIM_VEX_CODE Stride VexStride(ModelState& state, UniformStream& stream, SilentWindow& window,
                                    DueTimes& due, std::uint64_t stretchLimit) {
    return tick::StrideOf(state, stream, window, due, stretchLimit);
}

PACKETSIM_PLAIN_CODE Stride PlainStride(ModelState& state, UniformStream& stream, SilentWindow& window,
                                        DueTimes& due, std::uint64_t stretchLimit) {
    return tick::StrideOf(state, stream, window, due, stretchLimit);
}

using StrideForm = Stride (*)(ModelState&, UniformStream&, SilentWindow&, DueTimes&, std::uint64_t);
// The stride's form is chosen before main: a run makes hundreds of strides,
// and a choice made in each would cost each of them a call frame of its own.
const StrideForm ChosenStride = RunsVexCode() ? VexStride : PlainStride;

} // namespace

void ModelTick(ModelState& state, UniformStream& stream, ModelWindow& window, RunObserver& observer) {
    if (RunsVexCode()) {
        VexTick(state, stream, window, observer);
    } else {
        PlainTick(state, stream, window, observer);
    }
}

Stride SilentStride(ModelState& state, UniformStream& stream, SilentWindow& window, DueTimes& due,
                    std::uint64_t stretchLimit) {
    return ChosenStride(state, stream, window, due, stretchLimit);
}

// The program's own code forms, one at a time, for the tick harness (declared
// in model/testing/TickForms.h), so that it holds equal the code that ships.
void ModelTickIn(CodeForm form, ModelState& state, UniformStream& stream, ModelWindow& window) {
    if (form == CodeForm::Vex) {
        VexTick(state, stream, window, NoObserver());
    } else {
        PlainTick(state, stream, window, NoObserver());
    }
}

Stride SilentStrideIn(CodeForm form, ModelState& state, UniformStream& stream, SilentWindow& window,
                      DueTimes& due, std::uint64_t stretchLimit) {
    return form == CodeForm::Vex ? VexStride(state, stream, window, due, stretchLimit)
                                 : PlainStride(state, stream, window, due, stretchLimit);
}

DueTimes DueTimesOf(const ModelState& state) {
    DueTimes due;
    stretch::DueTimeTests{due}.reset(state);
    return due;
}

std::uint64_t NextEventTime(const ModelState& state) {
    return stretch::NextEventTime(state);
}

} // namespace packetsim
