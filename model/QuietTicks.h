#pragma once
// Quiet ticks: ticks in which no packet arrives, no link starts or completes
// a transfer and the run does not end. Such a tick only moves the clock on,
// counts the failed links' ticks, adds the unchanged queues to their sums and
// posts the same notifications as the tick before. A window that ignores
// posts (the batch runner's) may have a stretch of them done in one step;
// the state afterwards is exactly the one the single ticks leave.

#include "model/ModelState.h"

#include <cstdint>

namespace packetsim {

// True when the tick at model time `time` certainly finds nothing to do, for
// the state as it is before that tick: no arrival, no idle link with a packet
// waiting, no transfer whose time is up, no end of run. Every test is done and
// combined without a branch, so the many ticks in which nothing happens do not
// pay for branches that go one way in one tick and the other in the next. A
// time within one tick of a due time counts as not quiet; the exact time test
// decides there.
bool NothingHappensAt(const ModelState& state, std::uint32_t time);

// How many of the ticks after the current one are quiet, for a run whose
// timer is enabled: 0 when the next tick does something. Bounded so that none
// of the counters the quiet ticks raise can overflow in them; an overflow is
// always left to a single tick to raise.
std::uint32_t QuietTicksAhead(const ModelState& state);

// Applies `ticks` quiet ticks, no more than QuietTicksAhead allows.
void SkipQuietTicks(ModelState& state, std::uint32_t ticks);

// The first model time at which `interval` after `since` is up: the tick test
// is true exactly for times from this one on (0 for an interval already up
// at time 0; beyond every 32-bit time for one that never is).
std::uint64_t DueTime(std::uint32_t since, double interval);

} // namespace packetsim
