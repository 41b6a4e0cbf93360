#pragma once
// The overflow-checked increment, decrement and sum of the tick's counters
// with their common case inline: the guard itself runs only when a value is
// about to wrap. A call out of the tick would also cost it the floating-point
// values it keeps in registers across the call.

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

inline void CheckedDecrement(std::uint32_t& variable) {
    if (variable == 0) [[unlikely]] {
        Decrement(variable); // wraps and raises IntegerOverflow
        return;
    }
    --variable;
}

// CheckedSum of the guards, inline.
inline std::uint32_t CheckedAdd(std::uint32_t a, std::uint32_t b) {
    std::uint32_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) [[unlikely]] {
        return CheckedSum(a, b); // raises IntegerOverflow
    }
    return sum;
}

} // namespace packetsim
