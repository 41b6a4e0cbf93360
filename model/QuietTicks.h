#pragma once
// Quiet ticks: ticks in which no packet arrives, no link starts or completes
// a transfer and the run does not end. Such a tick only moves the clock on,
// counts the failed links' ticks, adds the unchanged queues to their sums and
// posts QuietTickPosts. A window that ignores posts (the batch runner's) may
// have a stretch of them done in one step. The tick harness of the model's
// tests runs ModelTick and these side by side and proves the states and the
// posts equal.

#include "model/ModelState.h"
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

// A stride: the quiet ticks ahead done in one step, then the tick that acts,
// for a window that ignores posts (the batch runner's and the benchmarks').
// `quietLimit` bounds the quiet ticks: when the stretch ahead is that long or
// longer, the stride does `quietLimit` quiet ticks and stops short of the
// tick, which a caller with a tick limit then does not do.
struct Stride {
    std::uint32_t quietTicks = 0;
    bool ticked = false;
};

// The due times of the arrival and of the four links' transfers, kept by
// the strides of one run from the state StartRun left.
struct DueTimes {
    std::uint64_t arrival = 0;
    std::uint64_t links[4] = {};
};
DueTimes DueTimesOf(const ModelState& state);

// No limit: longer than any stretch of quiet ticks.
inline constexpr std::uint64_t NoQuietLimit = std::uint64_t{1} << 32;

Stride SilentStride(ModelState& state, UniformStream& stream, SilentWindow& window, DueTimes& due,
                    std::uint64_t quietLimit = NoQuietLimit);

} // namespace packetsim
