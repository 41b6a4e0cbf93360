#include "course/StudentQuantile.h"

#include <cmath>

namespace packetsim {

namespace {

constexpr double Tiny = 1e-300;
constexpr double Epsilon = 1e-16;
constexpr int MaxTerms = 100'000;

// The continued fraction of the incomplete beta function, by Lentz's method.
double BetaFraction(double a, double b, double x) {
    double c = 1;
    double d = 1 - (a + b) * x / (a + 1);
    d = 1 / (std::abs(d) < Tiny ? Tiny : d);
    double h = d;
    for (int m = 1; m <= MaxTerms; ++m) {
        const double m2 = 2.0 * m;
        double term = m * (b - m) * x / ((a + m2 - 1) * (a + m2));
        d = 1 + term * d;
        d = 1 / (std::abs(d) < Tiny ? Tiny : d);
        c = 1 + term / c;
        c = std::abs(c) < Tiny ? Tiny : c;
        h *= d * c;
        term = -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1));
        d = 1 + term * d;
        d = 1 / (std::abs(d) < Tiny ? Tiny : d);
        c = 1 + term / c;
        c = std::abs(c) < Tiny ? Tiny : c;
        const double step = d * c;
        h *= step;
        if (std::abs(step - 1) < Epsilon) {
            break;
        }
    }
    return h;
}

// The regularised incomplete beta function I_x(a, b).
double IncompleteBeta(double a, double b, double x) {
    if (x <= 0) {
        return 0;
    }
    if (x >= 1) {
        return 1;
    }
    const double front =
        std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x));
    if (x < (a + 1) / (a + b + 2)) {
        return front * BetaFraction(a, b, x) / a;
    }
    return 1 - front * BetaFraction(b, a, 1 - x) / b;
}

// P(T > t) for t >= 0.
double UpperTail(double t, double freedom) {
    return 0.5 * IncompleteBeta(freedom / 2, 0.5, freedom / (freedom + t * t));
}

} // namespace

double StudentTUpper(double upper, std::uint64_t freedom) {
    const auto nu = static_cast<double>(freedom);
    double low = 0;
    double high = 1;
    while (UpperTail(high, nu) > upper && high < 1e300) {
        low = high;
        high *= 2;
    }
    // The tail falls as t grows: halve the bracket until it holds no double between.
    for (int k = 0; k < 200 && high - low > 1e-14 * high; ++k) {
        const double middle = (low + high) / 2;
        (UpperTail(middle, nu) > upper ? low : high) = middle;
    }
    return (low + high) / 2;
}

} // namespace packetsim
