/*
 * Computes mean and sample deviation in two passes, checking every intermediate sum so that an
 * infinity or NaN raises an error instead of reaching the results.
 */
#include "results/SeriesStatistics.h"

#include "text/AppError.h"

#include <cmath>

namespace packetsim {

namespace {

double ValueAt(std::span<const double> values, std::uint32_t i) {
    if (i >= values.size()) {
        Raise(ErrorKind::OutOfRange);
    }
    return values[i];
}

double Finite(double value) {
    if (!std::isfinite(value)) {
        Raise(ErrorKind::FloatOverflow);
    }
    return value;
}

} // namespace

void SeriesStatistics(std::span<const double> values, std::uint32_t n, double& mean, double& std) {
    mean = 0;
    std = 0;
    if (n == 0) {
        return;
    }
    double sum = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        sum = Finite(sum + ValueAt(values, i));
    }
    mean = sum / n;
    if (n == 1) {
        return; // no spread in one value; n - 1 would divide by zero
    }
    double squares = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        // Plain indexing is enough here, because the first pass has already checked every index
        // below n.
        const double deviation = Finite(values[i] - mean);
        squares = Finite(squares + Finite(deviation * deviation));
    }
    // For 2, 4, 6 the mean is 4, the squares sum to 8, and the root of 8 / 2 is 2.
    std = std::sqrt(squares / (n - 1));
}

} // namespace packetsim
