/*
 * Redoes an overflowed normal sum in long double, which StoreDouble then narrows.
 */
#include "model/RandomVariates.h"

namespace packetsim {

double variates::ExtendedNormal(double mean, double sd, double factor) {
    return StoreDouble(static_cast<long double>(mean) + static_cast<long double>(sd) * factor);
}

} // namespace packetsim
