#pragma once
// Figures the model does not keep, gathered by the batch runner from the model
// state after each tick: how many ticks each link was busy, and the largest
// end-of-tick lengths of the queues of store A and store B.

#include "model/Links.h"
#include "model/ModelState.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace packetsim {

class TickObserver {
  public:
    // Takes the state as StartRun left it, before the first tick.
    explicit TickObserver(const ModelState& state);

    // Called after every tick. A link counts as busy in a tick when it is busy
    // at the tick's end or completed a transfer in it (a transfer of duration
    // 0 starts and completes within one tick); so a transfer started at tick s
    // and completed at tick e occupies the e - s + 1 ticks in which the link
    // cannot take another packet.
    void afterTick(const ModelState& state) {
        // Inline and branch-light: it runs after every tick of every run.
        ForEachLink([&](auto index) {
            constexpr const LinkBinding& link = packetsim::Links[index];
            countBusy(index, state.*link.busy, (state.*link.series).count);
        });
        maxQueueA_ = std::max<std::uint64_t>(maxQueueA_, state.queueA);
        maxQueueB_ = std::max<std::uint64_t>(maxQueueB_, std::uint64_t{state.queueB1} + state.queueB2);
    }

    // Whether each link (AB1, AB2, BC1, BC2) is busy.
    using Links = std::array<bool, LinkCount>;
    static Links busyLinks(const ModelState& state) {
        Links busy{};
        for (const LinkBinding& link : packetsim::Links) {
            busy[static_cast<std::size_t>(link.link)] = state.*link.busy;
        }
        return busy;
    }

    // Called for a quiet stretch (model/Stride.h) done in one step, with the
    // links busy in it: no link started or completed in its ticks and no
    // queue changed.
    void afterQuietStretch(const Links& busy, std::uint32_t ticks) {
        for (std::size_t link = 0; link < busy.size(); ++link) {
            busyTicks_[link] += busy[link] ? ticks : 0;
        }
    }

    // Ticks in which each link (AB1, AB2, BC1, BC2) was busy.
    const std::array<std::uint64_t, LinkCount>& busyTicks() const { return busyTicks_; }
    // Largest queueA and queueB1 + queueB2 at the end of a tick: the values
    // the queue sums add up.
    std::uint64_t maxQueueA() const { return maxQueueA_; }
    std::uint64_t maxQueueB() const { return maxQueueB_; }

  private:
    // Every completion of a link, failed or not, appends one value to its series.
    void countBusy(std::size_t link, bool busy, std::uint32_t completions) {
        busyTicks_[link] += busy || completions != completions_[link];
        completions_[link] = completions;
    }

    std::array<std::uint32_t, LinkCount> completions_{}; // the link series' counts after the last tick
    std::array<std::uint64_t, LinkCount> busyTicks_{};
    std::uint64_t maxQueueA_ = 0;
    std::uint64_t maxQueueB_ = 0;
};

} // namespace packetsim
