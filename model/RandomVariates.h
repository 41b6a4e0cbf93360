#pragma once
// The random variates of the model, drawn from one uniform stream: a
// UniformStream in the program, a ScriptedStream (model/testing) in tests. They are written
// here so that the tick's draws compile into the tick.

#include "model/Logarithm.h"
#include "text/AppError.h"
#include "text/Guards.h"

#include <cmath>
#include <cstdint>

namespace packetsim {

namespace variates {

inline constexpr double IntervalScale = 100;
inline constexpr double DurationRelativeSd = 0.2;
inline constexpr double FailureMean = 2.5;
inline constexpr double FailureSd = 0.5;

inline double CheckedResult(double value) {
    if (!std::isfinite(value)) [[unlikely]] {
        Raise(ErrorKind::FloatOverflow);
    }
    return value;
}

// The extended sum for a draw whose double sum overflowed.
double ExtendedNormal(double mean, double sd, double factor);

} // namespace variates

// A point drawn uniformly in the unit disc, without its centre: its first
// coordinate u1 and its squared distance s from the centre.
struct PolarPoint {
    double u1;
    double s;
};

// Marsaglia's polar method's draws: pairs of fresh uniforms until the point
// lies inside the disc.
template <class Stream> PolarPoint DrawPolarPoint(Stream& stream) {
    double u1 = 0;
    double s = 0;
    do {
        u1 = 2 * stream.DrawUniform() - 1;
        const double u2 = 2 * stream.DrawUniform() - 1;
        s = u1 * u1 + u2 * u2;
    } while (s >= 1 || s == 0);
    return {u1, s};
}

// The normal value of a polar point: mean + sd * u1 * sqrt(-2 ln s / s).
inline double NormalOf(PolarPoint point, double mean, double sd) {
    const double factor = point.u1 * std::sqrt(-2 * NaturalLog(point.s) / point.s);
    const double result = mean + sd * factor;
    if (!std::isfinite(result)) [[unlikely]] {
        // Double intermediates can overflow where the extended sum still
        // fits a double (a huge mean with a large negative deviation).
        return variates::ExtendedNormal(mean, sd, factor);
    }
    return result;
}

// Marsaglia's polar method; only the first value of the pair is used, so
// every call starts with two fresh uniforms. FloatOverflow when the result
// leaves the double range.
template <class Stream> double DrawNormal(Stream& stream, double mean, double sd) {
    return NormalOf(DrawPolarPoint(stream), mean, sd);
}

// Exponential inter-arrival time with mean 100 * lambda ms: -ln(1 - U) * (lambda * 100).
// Never negative zero. FloatOverflow when lambda * 100 or the result leaves the double range.
template <class Stream> double DrawInterval(Stream& stream, double lambda) {
    const double u = stream.DrawUniform();
    const double scale = variates::CheckedResult(lambda * variates::IntervalScale);
    // 0 - x instead of -x: U = 0 or lambda = 0 gives +0, never -0, which
    // the interval's text would show as "-0.00".
    return variates::CheckedResult(0.0 - NaturalLog(1 - u) * scale);
}

// Normal duration with mean t and standard deviation 0.2 * t, neither rounded
// nor clamped. The unsigned means convert exactly.
template <class Stream> double DrawDuration(Stream& stream, double t) {
    return DrawNormal(stream, t, variates::DurationRelativeSd * t);
}

// The failure outcome of a normal value x: x clamped to 0..4, then rounded
// with halves to even (3.5 gives 4, 2.5 gives 2, 0.5 gives 0).
inline std::uint16_t FailureOutcome(double x) {
    constexpr double low = 0;
    constexpr double high = 4;
    if (x < low) {
        x = low;
    } else if (x > high) {
        x = high;
    }
    // In [0, 4] the nearest integer, halves to even, is found with plain
    // double arithmetic (the whole part and the fraction are exact) and
    // always fits the 16-bit result; it runs at every completion.
    if (std::isnan(x)) [[unlikely]] {
        Raise(ErrorKind::InvalidFloatOperation);
    }
    // The tests are combined without branches: whether the fraction is above
    // one half is a coin toss at every completion.
    const auto whole = static_cast<std::uint16_t>(x);
    const double fraction = x - whole;
    const bool up = (fraction > 0.5) | ((fraction == 0.5) & (whole % 2 != 0));
    return static_cast<std::uint16_t>(whole + static_cast<std::uint16_t>(up));
}

// The DrawFailure result that means the transfer failed.
inline constexpr std::uint16_t FailureValue = 4;

// 0..4, where 4 means the transfer failed; 0 when failures are off (the
// check box's state, which the caller reads at every draw). The normal draw
// is taken either way, so the stream advances alike.
template <class Stream> std::uint16_t DrawFailure(Stream& stream, bool failuresEnabled) {
    const double x = DrawNormal(stream, variates::FailureMean, variates::FailureSd);
    if (!failuresEnabled) {
        return 0;
    }
    return FailureOutcome(x);
}

// Whether DrawFailure would give FailureValue, from the same draws, without
// the work that cannot change the answer: the outcome is 4 only from a
// normal value of 3.5 up, that is a factor u1 * sqrt(-2 ln s / s) of at
// least 2. As u1 * u1 <= s, the factor's square is at most -2 ln s, which
// for s >= 1/4 is below 2.78 (the factor below 1.67, the value below 3.34),
// rounding in every step included. So the logarithm, the division and the
// square root are taken only where s < 1/4 and failures are on: for one
// failure draw in four, as s is uniform on (0, 1).
template <class Stream> bool DrawTransferFailed(Stream& stream, bool failuresEnabled) {
    static_assert(variates::FailureMean == 2.5 && variates::FailureSd == 0.5,
                  "the bound above is worked out for these constants");
    constexpr double cannotFailFrom = 0.25;
    const PolarPoint point = DrawPolarPoint(stream);
    if (!failuresEnabled || point.s >= cannotFailFrom) {
        return false;
    }
    return FailureOutcome(NormalOf(point, variates::FailureMean, variates::FailureSd)) == FailureValue;
}

} // namespace packetsim
