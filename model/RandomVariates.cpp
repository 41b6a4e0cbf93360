#include "model/RandomVariates.h"

namespace packetsim {

namespace {

constexpr double FailureLow = 0;
constexpr double FailureHigh = 4;

} // namespace

double variates::ExtendedNormal(double mean, double sd, double factor) {
    return StoreDouble(static_cast<long double>(mean) + static_cast<long double>(sd) * factor);
}

std::uint16_t FailureOutcome(double x) {
    if (x < FailureLow) {
        x = FailureLow;
    } else if (x > FailureHigh) {
        x = FailureHigh;
    }
    // In [0, 4] the nearest integer, halves to even, is found with plain
    // double arithmetic (the whole part and the fraction are exact) and
    // always fits the 16-bit result; it runs at every completion.
    if (std::isnan(x)) [[unlikely]] {
        Raise(ErrorKind::InvalidFloatOperation);
    }
    const auto whole = static_cast<std::uint16_t>(x);
    const double fraction = x - whole;
    const bool up = fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0);
    return static_cast<std::uint16_t>(whole + (up ? 1 : 0));
}

} // namespace packetsim
