#pragma once
// Student's t beyond the 97.5 % that the series' intervals use: the
// grading holds a task of m points to one 95 % for all of them, so each
// point's interval is at 1 - 2.5 %/m on either side.

#include <cstdint>

namespace packetsim {

// The t with P(T > t) = `upper` for `freedom` degrees of freedom (>= 1),
// `upper` in (0, 0.5]: the distribution's upper-tail quantile, to about
// twelve digits.
double StudentTUpper(double upper, std::uint64_t freedom);

} // namespace packetsim
