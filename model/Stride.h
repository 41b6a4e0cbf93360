#pragma once
// The batch runner's fast path. A quiet tick is a tick in which nothing is
// due: no packet arrives, no link starts or completes a transfer and the run
// does not end. Such a tick only moves the clock on, counts the failed links'
// ticks, adds the unchanged queues to their sums and makes the posts of every
// tick. A quiet stretch is the quiet ticks ahead of the current one, in a row;
// a window that ignores posts may have it done in one step. A stride is a
// quiet stretch and the tick after it, done as one. The tick harness of the
// model's tests runs ModelTick and the strides side by side and proves the
// states equal.

#include "model/ModelState.h"
#include "model/ModelWindow.h"
#include "model/StreamSet.h"
#include "model/UniformStream.h"

#include <cstdint>

namespace packetsim {

class SilentWindow;

// The look-ahead: the earliest model time at which the tick does more than a
// quiet tick, by the tick's own time tests. 0 when the next tick does (a link
// is idle with a packet waiting, or the run is at its end), NeverDue
// (model/DueTime.h) when nothing is pending.
std::uint64_t NextEventTime(const ModelState& state);

// The due times (DueTime) of the next arrival and of the four links'
// transfers, each kept from the moment its times were set: the strides of a
// run test against them instead of forming them again at every test. Taken
// from the state after StartRun, then changed only by the strides.
struct DueTimes {
    std::uint64_t arrival = 0;
    std::uint64_t links[LinkCount] = {};
};
DueTimes DueTimesOf(const ModelState& state);

// What a stride did: the quiet stretch's ticks, and whether the tick after them.
struct Stride {
    std::uint32_t stretch = 0;
    bool ticked = false;
};

// No limit: longer than any quiet stretch.
inline constexpr std::uint64_t NoStretchLimit = std::uint64_t{1} << 32;

// A stride, for a window that ignores posts (the batch runner's): the quiet
// stretch ahead done in one step, then the tick that acts, compiled as one
// body. The stretch is bounded so that none of the counters its ticks raise
// can overflow in it; an overflow is always left to a single tick to raise.
// `stretchLimit` bounds it further: when the stretch ahead is that long or
// longer, the stride does `stretchLimit` quiet ticks and stops short of the
// tick, which a caller with a tick limit then does not do. `due` belongs to
// the run and to no other caller.
Stride SilentStride(ModelState& state, UniformStream& stream, SilentWindow& window, DueTimes& due,
                    std::uint64_t stretchLimit = NoStretchLimit);
// The same with each kind of draw on a stream of its own (model/StreamSet.h).
Stride SilentStride(ModelState& state, SeparateStreams& streams, SilentWindow& window, DueTimes& due,
                    std::uint64_t stretchLimit = NoStretchLimit);

} // namespace packetsim
