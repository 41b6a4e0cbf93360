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
// Both are flattened: every call in them that can be inlined is, so that a
// tick or a stride is one body. (A second form of both, VEX-encoded for AVX
// processors and chosen at run time, gained nothing measurable and was
// dropped; docs/DEVELOPING.md has the figures.)

#include "model/Model.h"
#include "model/SilentWindow.h"
#include "model/Stride.h"
#include "model/TickBody.h"

namespace packetsim {

[[gnu::flatten]] void ModelTick(ModelState& state, UniformStream& stream, ModelWindow& window,
                                RunObserver& observer) {
    tick::Tick(state, stream, window, observer);
}

[[gnu::flatten]] Stride SilentStride(ModelState& state, UniformStream& stream, SilentWindow& window,
                                     DueTimes& due, std::uint64_t stretchLimit) {
    return tick::StrideOf(state, stream, window, due, stretchLimit);
}

[[gnu::flatten]] Stride SilentStride(ModelState& state, SeparateStreams& streams, SilentWindow& window,
                                     DueTimes& due, std::uint64_t stretchLimit) {
    return tick::StrideOf(state, streams, window, due, stretchLimit);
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
