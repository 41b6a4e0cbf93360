#include "text/AppError.h"
#include "text/NumberText.h"

#include <cmath>

namespace packetsim {

namespace {

constexpr long double Int64Low = -0x1p63L; // representable exactly
constexpr long double Int64End = 0x1p63L;  // first value beyond the range

} // namespace

std::int64_t RoundHalfEven(long double value) {
    if (std::isnan(value))
        Raise(ErrorKind::InvalidFloatOperation);
    // Worked out by hand so the result does not depend on the FPU's rounding mode.
    long double rounded = std::floor(value);
    const long double fraction = value - rounded; // exact: both lie in one binade or below
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(rounded, 2.0L) != 0.0L))
        rounded += 1.0L;
    if (!(rounded >= Int64Low && rounded < Int64End))
        Raise(ErrorKind::InvalidFloatOperation);
    return static_cast<std::int64_t>(rounded);
}

} // namespace packetsim
