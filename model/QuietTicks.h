#pragma once
// Quiet ticks: ticks in which no packet arrives, no link starts or completes
// a transfer and the run does not end. Such a tick only moves the clock on,
// counts the failed links' ticks, adds the unchanged queues to their sums and
// posts QuietTickPosts. A window that ignores posts (the batch runner's) may
// have a stretch of them done in one step, and a stride does that together
// with the tick after it. The tick harness of the model's tests runs
// ModelTick, these and the strides side by side and proves the states and
// the posts equal.

#include "model/ModelState.h"
#include "model/ModelWindow.h"
#include "model/Notifications.h"
#include "model/UniformStream.h"

#include <cstdint>

namespace packetsim {

class SilentWindow;

// What ModelTick posts in a quiet tick, in order: the time, and BC1 and BC2,
// which are busy or have nothing to take.
inline constexpr Notification QuietTickPosts[] = {Notification::UM_TIME, Notification::UM_LINK_BC1,
                                                  Notification::UM_LINK_BC2};

// How many of the ticks after the current one are quiet, for a run whose
// timer is enabled: 0 when the next tick does something. Bounded so that none
// of the counters the quiet ticks raise can overflow in them; an overflow is
// always left to a single tick to raise.
std::uint32_t QuietTicksAhead(const ModelState& state);

// Applies `ticks` quiet ticks, no more than QuietTicksAhead allows.
void SkipQuietTicks(ModelState& state, std::uint32_t ticks);

// The look-ahead: the earliest model time at which the tick does more than a
// quiet tick, by the tick's own time tests. 0 when the next tick does (a link
// is idle with a packet waiting, or the run is at its end), NeverDue
// (model/DueTime.h) when nothing is pending.
std::uint64_t NextEventTime(const ModelState& state);

// What a stride did: the quiet ticks, and whether the tick after them.
struct Stride {
    std::uint32_t quietTicks = 0;
    bool ticked = false;
};

// The due times (DueTime) of the next arrival and of the four links'
// transfers, each kept from the moment its times were set: the strides of a
// run test against them instead of forming them again at every test. Taken
// from the state after StartRun, then changed only by the strides.
struct DueTimes {
    std::uint64_t arrival = 0;
    std::uint64_t links[LinkCount] = {};
};
DueTimes DueTimesOf(const ModelState& state);

// No limit: longer than any stretch of quiet ticks.
inline constexpr std::uint64_t NoQuietLimit = std::uint64_t{1} << 32;

// A stride, for a window that ignores posts (the batch runner's and the
// benchmarks'): the quiet ticks ahead done in one step, then the tick that
// acts, compiled as one body. `quietLimit` bounds the quiet ticks: when the
// stretch ahead is that long or longer, the stride does `quietLimit` quiet
// ticks and stops short of the tick, which a caller with a tick limit then
// does not do. `due` belongs to the run and to no other caller.
Stride SilentStride(ModelState& state, UniformStream& stream, SilentWindow& window, DueTimes& due,
                    std::uint64_t quietLimit = NoQuietLimit);

} // namespace packetsim
