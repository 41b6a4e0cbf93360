/*
 * Copies the series' present counts, so only later completions mark links busy.
 */
#include "experiments/TickObserver.h"

namespace packetsim {

TickObserver::TickObserver(const ModelState& state)
    : completions_{state.seriesT2.count, state.seriesT3.count, state.seriesT4.count, state.seriesT5.count} {}

} // namespace packetsim
