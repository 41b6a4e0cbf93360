#pragma once
// Mean and sample standard deviation of the first n values of a series.

#include <cstdint>
#include <span>

namespace packetsim {

// Two passes in double precision: the mean (divisor n), then the squared
// deviations from that mean (divisor n - 1). Both outputs are set to 0 first
// and stay 0 for n = 0; one value gives that value and a deviation of 0.
// OutOfRange on reaching the first element past the end of `values` (n larger
// than its length); FloatOverflow when a sum, the mean or a squared deviation
// leaves the double range. Elements after the first n are never read.
void SeriesStatistics(std::span<const double> values, std::uint32_t n, double& mean, double& std);

} // namespace packetsim
