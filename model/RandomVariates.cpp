#include "model/RandomVariates.h"

#include "text/AppError.h"
#include "text/Guards.h"
#include "text/NumberText.h"

#include <cmath>

namespace packetsim {

namespace {

constexpr double IntervalScale = 100;
constexpr double DurationRelativeSd = 0.2;
constexpr double FailureMean = 2.5;
constexpr double FailureSd = 0.5;
constexpr double FailureLow = 0;
constexpr double FailureHigh = 4;

double CheckedResult(double value) {
    if (!std::isfinite(value)) [[unlikely]] {
        Raise(ErrorKind::FloatOverflow);
    }
    return value;
}

} // namespace

double DrawNormal(UniformStream& stream, double mean, double sd) {
    double u1 = 0;
    double s = 0;
    do {
        u1 = 2 * stream.DrawUniform() - 1;
        const double u2 = 2 * stream.DrawUniform() - 1;
        s = u1 * u1 + u2 * u2;
    } while (s >= 1 || s == 0);
    const double factor = u1 * std::sqrt(-2 * std::log(s) / s);
    const double result = mean + sd * factor;
    if (!std::isfinite(result)) [[unlikely]] {
        // Double intermediates can overflow where the extended sum still
        // fits a double (a huge mean with a large negative deviation).
        return StoreDouble(static_cast<long double>(mean) + static_cast<long double>(sd) * factor);
    }
    return result;
}

double DrawInterval(UniformStream& stream, double lambda) {
    const double u = stream.DrawUniform();
    const double scale = CheckedResult(lambda * IntervalScale);
    // 0 - x instead of -x: U = 0 or lambda = 0 gives +0, never -0, which
    // the interval's text would show as "-0.00".
    return CheckedResult(0.0 - std::log(1 - u) * scale);
}

double DrawDuration(UniformStream& stream, double t) {
    return DrawNormal(stream, t, DurationRelativeSd * t);
}

std::uint16_t DrawFailure(UniformStream& stream, const ModelWindow& window) {
    const double x = DrawNormal(stream, FailureMean, FailureSd);
    if (!window.failuresEnabled()) {
        return 0;
    }
    return FailureOutcome(x);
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
