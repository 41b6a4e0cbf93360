#include "theory/TickLaws.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace packetsim {

namespace {

// Relative deviation of every duration draw.
constexpr double RelativeDeviation = 0.2;
// Beyond this deviation (in ticks) the fraction ceil(d) - d is uniform to
// well within a double's precision (its error falls as exp(-2 pi^2 sd^2)),
// so the sums over the ticks, which would grow with the mean, are replaced
// by closed forms.
constexpr double SmoothDeviation = 50;
// How far out, in deviations, the normal's tail still counts.
constexpr double TailReach = 12;

// P(d > k) for d normal (mean t, deviation sd).
double Above(double k, double t, double sd) {
    if (sd == 0) {
        return t > k ? 1.0 : 0.0;
    }
    return 0.5 * std::erfc((k - t) / (sd * std::sqrt(2.0)));
}

// The same for a wide draw: ceil(d) = d + U with U uniform on [0, 1) and
// independent of d, on the part d > 0; the rest is 0 (or 1 for a repeat).
TickMoments SmoothCeilMoments(double t, double sd, int floor) {
    const double z = t / sd;
    const double positive = 0.5 * std::erfc(-z / std::sqrt(2.0)); // P(d > 0)
    const double density = std::exp(-z * z / 2) / std::sqrt(2 * std::acos(-1.0));
    const double plus = t * positive + sd * density;                           // E[d+]
    const double plusSquare = (t * t + sd * sd) * positive + t * sd * density; // E[d+^2]
    // Y = max(floor, F) adds floor^2 = floor where F = 0, that is where d <= 0.
    const double mean = plus + 0.5 * positive + floor * (1 - positive);
    const double square = plusSquare + plus + positive / 3 + floor * (1 - positive);
    return {mean, std::max(0.0, square - mean * mean)};
}

// Moments of max(floor, ceil(d)) for floor 0 or 1, from
// E[Y] = sum P(Y > k) and E[Y^2] = sum (2k + 1) P(Y > k) over k >= 0.
TickMoments CeilMoments(double t, int floor) {
    const double sd = RelativeDeviation * std::abs(t);
    if (sd > SmoothDeviation) {
        return SmoothCeilMoments(t, sd, floor);
    }
    // At most some 1200 terms: the mean is below 250 here.
    const auto low = static_cast<std::int64_t>(std::max(0.0, std::floor(t - TailReach * sd)));
    const auto high = static_cast<std::int64_t>(std::max(0.0, std::ceil(t + TailReach * sd)));
    // Below `low` every P(Y > k) is 1: sum of 1 and of 2k + 1 for k < low.
    double mean = static_cast<double>(low);
    double square = mean * mean;
    for (std::int64_t k = low; k <= high; ++k) {
        const auto tick = static_cast<double>(k);
        const double above = k < floor ? 1.0 : Above(tick, t, sd);
        mean += above;
        square += (2 * tick + 1) * above;
    }
    return {mean, std::max(0.0, square - mean * mean)};
}

} // namespace

double FailureProbability() {
    return 0.5 * std::erfc(2.0 / std::sqrt(2.0));
}

double ArrivalProbability(double lambda1) {
    const double mean = lambda1 * 100;
    if (!(mean > 0)) {
        return 1.0;
    }
    return -std::expm1(-1.0 / mean);
}

TickMoments ArrivalGap(double lambda1) {
    const double a = ArrivalProbability(lambda1);
    return {1.0 / a, (1.0 - a) / (a * a)};
}

TickMoments FirstAttemptTicks(double t) {
    return CeilMoments(t, 0);
}

TickMoments RepeatTicks(double t) {
    return CeilMoments(t, 1);
}

TransferLaw TransferOf(double first, double repeat, double p) {
    const TickMoments f = FirstAttemptTicks(first);
    const TickMoments r = RepeatTicks(repeat);
    // Repeats J: P(J >= j) = p^j.
    const double repeats = p / (1 - p);
    const double repeatsVariance = p / ((1 - p) * (1 - p));
    TransferLaw law;
    law.occupancy.mean = 1 + f.mean + repeats * r.mean;
    law.occupancy.variance = f.variance + repeats * r.variance + repeatsVariance * r.mean * r.mean;
    law.attempts = 1 + repeats;
    law.failures = repeats;
    law.repeatTicks = repeats * r.mean;
    return law;
}

} // namespace packetsim
