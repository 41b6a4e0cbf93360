/*
 * Settles the cases DueTime leaves open, clamping the result to 0 through NeverDue.
 */
#include "model/DueTime.h"

#include <cmath>

namespace packetsim {

std::uint64_t ExtendedDueTime(std::uint32_t since, double interval) {
    const long double due = static_cast<long double>(since) + static_cast<long double>(interval);
    // Tested before the cast below, which is undefined for NaN and out-of-range values.
    if (std::isnan(due) || due >= static_cast<long double>(NeverDue)) {
        return NeverDue;
    }
    if (!(due > 0)) {
        return 0;
    }
    return static_cast<std::uint64_t>(std::ceil(due));
}

} // namespace packetsim
