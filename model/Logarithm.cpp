#include "model/Logarithm.h"

#include "model/LogTable.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace packetsim {

namespace {

// An unevaluated sum high + low with |low| <= ulp(high) / 2.
struct Wide {
    double high;
    double low;
};

// a + b exactly, for |a| >= |b| or a == 0.
Wide QuickSum(double a, double b) {
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

// a + b exactly, in any order of magnitude (Knuth).
Wide ExactSum(double a, double b) {
    const double sum = a + b;
    const double bPart = sum - a;
    const double aPart = sum - bPart;
    return {sum, (a - aPart) + (b - bPart)};
}

// a split into two halves of 26 bits at most (Veltkamp), whose products are exact.
Wide Split(double a) {
    constexpr double splitter = 0x1p27 + 1;
    const double scaled = splitter * a;
    const double high = scaled - (scaled - a);
    return {high, a - high};
}

// a * b exactly (Dekker), without relying on a fused multiply-add.
Wide ExactProduct(double a, double b) {
    const double product = a * b;
    const Wide x = Split(a);
    const Wide y = Split(b);
    const double error = ((x.high * y.high - product) + x.high * y.low + x.low * y.high) + x.low * y.low;
    return {product, error};
}

Wide Add(Wide a, Wide b) {
    Wide sum = ExactSum(a.high, b.high);
    const Wide lows = ExactSum(a.low, b.low);
    sum = QuickSum(sum.high, sum.low + lows.high);
    return QuickSum(sum.high, sum.low + lows.low);
}

Wide Multiply(Wide a, Wide b) {
    const Wide product = ExactProduct(a.high, b.high);
    return QuickSum(product.high, product.low + (a.high * b.low + a.low * b.high));
}

// a / b for a double a.
Wide Divide(double a, Wide b) {
    const double first = a / b.high;
    const Wide back = ExactProduct(first, b.high);
    // a - back.high is exact: the two are within a rounding of each other.
    const double rest = ((a - back.high) - back.low) - first * b.low;
    return QuickSum(first, rest / b.high);
}

// 1/(2i + 1) for i = 1, 2 as sums of two doubles; the later coefficients of
// the series need a double only.
constexpr Wide OneThird{0x1.5555555555555p-2, 0x1.5555555555555p-56};
constexpr Wide OneFifth{0x1.999999999999ap-3, -0x1.999999999999ap-57};

// ln(m / c) = 2 atanh(f) with f = (m - c) / (m + c), |f| <= 2^-8.5: the
// series f + f^3/3 + ... + f^13/13 is complete to 2^-119 relative.
Wide LnOfRatio(Wide f) {
    const Wide f2 = Multiply(f, f);
    const double tail = 1.0 / 7 + f2.high * (1.0 / 9 + f2.high * (1.0 / 11 + f2.high * (1.0 / 13)));
    const Wide fifthOn = Add(OneFifth, ExactProduct(f2.high, tail));
    const Wide thirdOn = Add(OneThird, Multiply(f2, fifthOn));
    const Wide series = Add(f, Multiply(Multiply(f, f2), thirdOn));
    return {2 * series.high, 2 * series.low};
}

// ln(2^k m) to about 2^-100, rounded: ln m = ln c + ln(m / c) for the node
// c = j/128 itself, ln c from the table. Taken for about one input in a
// hundred, so kept out of line, which keeps the inlined estimate small.
[[gnu::cold, gnu::noinline]] double AccurateLog(double k, double m, int node) {
    const double c = node * 0x1p-7;
    const logtable::Parts lnNode = logtable::LnOfNode[node - logtable::First];
    const Wide kLn2High = ExactProduct(k, logtable::Ln2.high);
    const Wide kLn2 = QuickSum(kLn2High.high, kLn2High.low + k * logtable::Ln2.low);
    const Wide f = Divide(m - c, ExactSum(m, c)); // m - c is exact: m lies within 1/256 of c
    const Wide sum = Add(Add(kLn2, {lnNode.high, lnNode.low}), LnOfRatio(f));
    return sum.high + sum.low;
}

// The logarithm itself; NaturalLog below compiles it into one body.
double LogarithmOf(double x) {
    constexpr std::uint64_t exponentMask = 0x7FF0000000000000;
    constexpr std::uint64_t fractionMask = 0x000FFFFFFFFFFFFF;
    constexpr std::uint64_t exponentOfOne = 0x3FF0000000000000;
    std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    int exponent = 0;
    if (bits - 0x0010000000000000 >= 0x7FE0000000000000) [[unlikely]] {
        // Not a positive normal number.
        if (x == 0) {
            return -std::numeric_limits<double>::infinity();
        }
        if (x != x || x < 0) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (x == std::numeric_limits<double>::infinity()) {
            return x;
        }
        // Subnormal: scaled into the normal range, exactly.
        bits = std::bit_cast<std::uint64_t>(x * 0x1p54);
        exponent = -54;
    }
    exponent += static_cast<int>((bits & exponentMask) >> 52) - 1023;
    // x = 2^k m with m in [sqrt(1/2), sqrt(2)), so that |ln m| <= ln 2 / 2 and
    // the terms of the sum below never cancel. Without branches: whether m
    // is moved below 1 is a coin toss for uniforms.
    constexpr std::uint64_t sqrt2Fraction = 0x6A09E667F3BCD;
    const std::uint64_t fraction = bits & fractionMask;
    const auto below = static_cast<std::uint64_t>(fraction >= sqrt2Fraction);
    const std::uint64_t mantissaBits = (fraction | exponentOfOne) - (below << 52);
    exponent += static_cast<int>(below);
    const double m = std::bit_cast<double>(mantissaBits);
    // The nearest node j/128 to m, from m's bits: 128 + fraction * 128 from
    // 1 on, 64 + fraction * 64 below.
    const unsigned shift = 45 + static_cast<unsigned>(below);
    const int node =
        static_cast<int>((128 >> below) + ((fraction + (std::uint64_t{1} << (shift - 1))) >> shift));
    const auto k = static_cast<double>(exponent);

    // First an estimate to within 2^-60 of the result; it is the correctly
    // rounded result unless it lies that close to the halfway point between
    // two doubles, about one input in a hundred. ln m = ln(m r) - ln r for the
    // node's short reciprocal r, and ln(m r) = ln(1 + t) by its series, with
    // t = m r - 1 exact: m is split into halves whose products with r are.
    {
        const logtable::Reciprocal& reciprocal = logtable::ReciprocalOfNode[node - logtable::First];
        constexpr std::uint64_t lowHalf = (std::uint64_t{1} << 27) - 1;
        const double mHigh = std::bit_cast<double>(mantissaBits & ~lowHalf);
        const double t = (mHigh * reciprocal.value - 1) + (m - mHigh) * reciprocal.value;
        // t^2/2 = (tHigh^2 + tLow (tHigh + t)) / 2, the first part exact.
        const double tHigh = std::bit_cast<double>(std::bit_cast<std::uint64_t>(t) & ~lowHalf);
        const double tLow = t - tHigh;
        const Wide leading = QuickSum(t, -0.5 * (tHigh * tHigh));
        // t^3/3 - t^4/4 + ... + t^11/11, |t| < 0.0117: complete to 2^-64 of t.
        // In Estrin's order, whose steps depend less on each other.
        const double t2 = t * t;
        const double t4 = t2 * t2;
        const double odd = (1.0 / 3 + t2 * (1.0 / 5)) + t4 * ((1.0 / 7 + t2 * (1.0 / 9)) + t4 * (1.0 / 11));
        const double even = (1.0 / 4 + t2 * (1.0 / 6)) + t4 * (1.0 / 8 + t2 * (1.0 / 10));
        const double series = t2 * t * (odd - t * even);
        const double low = leading.low + (series - 0.5 * (tLow * (tHigh + t)));

        // Both multiples of 2^-42 and below 2^11: their sum is exact.
        const double partial = k * logtable::ShortLn2.high + reciprocal.minusLn.high;
        const Wide whole = ExactSum(partial, leading.high);
        const double rest = whole.low + ((k * logtable::ShortLn2.low + reciprocal.minusLn.low) + low);
        const Wide estimate = QuickSum(whole.high, rest);
        const std::uint64_t estimateBits = std::bit_cast<std::uint64_t>(estimate.high);
        const std::uint64_t biasedExponent = (estimateBits & exponentMask) >> 52;
        if (biasedExponent > 70) [[likely]] {
            // Half an ulp of the estimate; below a power of two the ulp is half as large.
            const double halfUlp = std::bit_cast<double>((biasedExponent - 53) << 52) *
                                   ((estimateBits & fractionMask) == 0 ? 0.5 : 1.0);
            const double error = std::bit_cast<double>((biasedExponent - 60) << 52);
            // |low| by its bits: a branch on its sign would be a coin toss.
            const double distance =
                std::bit_cast<double>(std::bit_cast<std::uint64_t>(estimate.low) & ~(std::uint64_t{1} << 63));
            if (distance + error < halfUlp) [[likely]] {
                return estimate.high;
            }
        }
    }

    return AccurateLog(k, m, node);
}

} // namespace

// Every call in it inlined, as in the tick (model/ModelTick.cpp).
[[gnu::flatten]] double NaturalLog(double x) {
    return LogarithmOf(x);
}

} // namespace packetsim
