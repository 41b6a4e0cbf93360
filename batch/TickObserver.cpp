/*
 * Measures link use and queue peaks by comparing the model state after each tick with the one
 * before. Construct it from the state before the first tick to be observed, then call afterTick
 * once per tick.
 */
#include "batch/TickObserver.h"

#include <algorithm>

namespace packetsim {

namespace {

// Every completion of a link, failed or not, appends one value to its series.
std::array<std::uint32_t, 4> Completions(const ModelState& state) {
    return {state.seriesT2.count, state.seriesT3.count, state.seriesT4.count, state.seriesT5.count};
}

std::array<bool, 4> BusyFlags(const ModelState& state) {
    return {state.busyAB1, state.busyAB2, state.busyBC1, state.busyBC2};
}

} // namespace

TickObserver::TickObserver(const ModelState& state) : completions_(Completions(state)) {}

void TickObserver::afterTick(const ModelState& state) {
    const auto completions = Completions(state);
    const auto busy = BusyFlags(state);
    for (std::size_t link = 0; link < busy.size(); ++link) {
        // A link that finished during the tick may look idle by now, so a changed completion count
        // also marks it busy. Either sign adds just one tick.
        if (busy[link] || completions[link] != completions_[link]) {
            ++busyTicks_[link];
        }
    }
    completions_ = completions;
    maxQueueA_ = std::max<std::uint64_t>(maxQueueA_, state.queueA);
    maxQueueB_ = std::max<std::uint64_t>(maxQueueB_, std::uint64_t{state.queueB1} + state.queueB2);
}

} // namespace packetsim
