#pragma once
// The overflow-checked increment of the tick's counters with its common case
// inline: the guard itself runs only when the counter is about to wrap.

#include "text/Guards.h"

#include <cstdint>
#include <limits>

namespace packetsim {

inline void CheckedIncrement(std::uint32_t& variable) {
    if (variable == std::numeric_limits<std::uint32_t>::max()) [[unlikely]] {
        Increment(variable); // wraps and raises IntegerOverflow
        return;
    }
    ++variable;
}

} // namespace packetsim
