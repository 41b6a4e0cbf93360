#pragma once
// The two routes by which FixedText reaches its two decimals. Both follow one
// rule: the magnitude's decimal digits rounded to nearest (ties to even) at 17
// decimals below 10 and at 18 significant digits from 10 on, then cut to two
// decimals, rounding up when the next digit is 5 or more. Kept apart from
// NumberText.h so tests can hold the two routes against each other.

#include <cstdint>
#include <string>

namespace packetsim {

// Magnitudes below this take the exact integer route.
inline constexpr long double ExactHundredthsLimit = 1e17L;

// The result in hundredths, by integer arithmetic on the binary value.
// `magnitude` is in [0, ExactHundredthsLimit).
std::uint64_t ExactHundredths(long double magnitude);

// The result as "i.dd", from correctly rounded decimal digits.
// `magnitude` is finite, non-negative and below 2^120.
std::string TwoDecimalsFromDigits(long double magnitude);

} // namespace packetsim
