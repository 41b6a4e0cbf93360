// FixedText takes an exact integer route for everyday magnitudes; here it is
// held against the route through correctly rounded decimal digits on values
// chosen where the two-step rounding is easiest to get wrong.
#include "text/FixedTextDigits.h"
#include "text/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace packetsim::test {
namespace {

constexpr std::size_t kReportedMismatches = 10;

// Values held against the digits route; the first mismatches are kept for the report.
class Comparison {
  public:
    void check(long double value) {
        ++checked_;
        const std::string expected =
            (std::signbit(value) ? "-" : "") + TwoDecimalsFromDigits(std::fabs(value));
        const std::string written = FixedText(value, 0).toStdString();
        if (written != expected && mismatches_.size() < kReportedMismatches) {
            char hex[64];
            std::snprintf(hex, sizeof hex, "%La", value);
            mismatches_.push_back(std::string(hex) + ": " + written + " instead of " + expected);
        }
        if (written != expected)
            ++failed_;
    }
    // Both signs, and `steps` neighbours on each side.
    void checkAround(long double value, int steps) {
        long double below = value;
        long double above = value;
        checkBothSigns(value);
        for (int i = 0; i < steps; ++i) {
            below = std::nextafter(below, 0.0L);
            above = std::nextafter(above, ExactHundredthsLimit);
            checkBothSigns(below);
            checkBothSigns(above);
        }
    }
    void checkBothSigns(long double value) {
        check(value);
        check(-value);
    }
    std::size_t checked() const { return checked_; }
    std::string report() const {
        std::string text = std::to_string(failed_) + " of " + std::to_string(checked_) + " differ";
        for (const std::string& m : mismatches_)
            text += "\n  " + m;
        return text;
    }
    bool agreed() const { return failed_ == 0; }

  private:
    std::size_t checked_ = 0;
    std::size_t failed_ = 0;
    std::vector<std::string> mismatches_;
};

constexpr int kExponentBias = 16383;
// The highest binary exponent of the exact route: 2^56 < 1e17 < 2^57.
constexpr int kTopBinade = 56;

long double FromBits(std::uint64_t significand, int biasedExponent) {
    unsigned char bytes[sizeof(long double)] = {};
    const auto exponent = static_cast<std::uint16_t>(biasedExponent);
    std::memcpy(bytes, &significand, sizeof significand);
    std::memcpy(bytes + sizeof significand, &exponent, sizeof exponent);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::uint64_t PowerOfTen(int n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

TEST(FixedTextRoutes, AgreeOnRandomValuesOfEveryBinade) {
    std::mt19937_64 random(20240305);
    Comparison comparison;
    // Every binade from the subnormals up, densely where two decimals carry information.
    for (int biased = 0; biased <= kExponentBias + kTopBinade; ++biased) {
        const int count = biased >= kExponentBias - 80 ? 1500 : 3;
        for (int i = 0; i < count; ++i) {
            std::uint64_t significand = random();
            significand = biased == 0 ? significand >> 1 : significand | (1ull << 63);
            const long double value = FromBits(significand, biased);
            if (value < ExactHundredthsLimit)
                comparison.check(i % 2 == 0 ? value : -value);
        }
    }
    EXPECT_TRUE(comparison.agreed()) << comparison.report();
}

// Values at x.xx5 in every decade, the largest value below it that the
// decision digits still round up to it, and their neighbours.
TEST(FixedTextRoutes, AgreeAtHalfHundredths) {
    std::mt19937_64 random(5);
    Comparison comparison;
    for (int decade = 0; decade <= 16; ++decade) {
        // Hundredths in this decade; the decision digits' scale.
        const std::uint64_t low = decade == 0 ? 0 : PowerOfTen(decade + 2);
        const std::uint64_t high = PowerOfTen(decade + 3);
        const int scale = decade == 0 ? 17 : 17 - decade;
        if (scale < 3)
            continue; // no third decimal is computed
        std::uniform_int_distribution<std::uint64_t> hundredths(low, high - 1);
        for (int i = 0; i < 1000; ++i) {
            const std::uint64_t n = decade == 0 ? static_cast<std::uint64_t>(i) : hundredths(random);
            const std::uint64_t boundary = (10 * n + 5) * PowerOfTen(scale - 3); // in units of 10^-scale
            const long double unit = static_cast<long double>(PowerOfTen(scale));
            comparison.checkAround(static_cast<long double>(boundary) / unit, 2);
            comparison.checkAround(static_cast<long double>(2 * boundary - 1) / (2 * unit), 2);
        }
    }
    EXPECT_TRUE(comparison.agreed()) << comparison.report();
}

// Odd multiples of 2^-(scale+1) lie exactly halfway between two decision
// digit strings: the ties must go to the even one.
TEST(FixedTextRoutes, AgreeOnExactTiesOfTheDecisionDigits) {
    std::mt19937_64 random(7);
    Comparison comparison;
    for (int decade = 0; decade <= 16; ++decade) {
        const int scale = decade == 0 ? 17 : 17 - decade;
        const long double step = std::ldexp(1.0L, -(scale + 1));
        const long double low = decade == 0 ? 0.0L : static_cast<long double>(PowerOfTen(decade));
        const auto first = static_cast<std::uint64_t>(low / step);
        const auto count = static_cast<std::uint64_t>(9.0L * (decade == 0 ? 1.0L : low) / step);
        std::uniform_int_distribution<std::uint64_t> multiple(0, count - 1);
        for (int i = 0; i < 2000; ++i)
            comparison.checkBothSigns(static_cast<long double>((first + multiple(random)) | 1) * step);
    }
    EXPECT_TRUE(comparison.agreed()) << comparison.report();
}

// Powers of ten, where the decimal exponent changes and the decision digits
// carry into a new leading digit (9.99999999999999999995 and the like), and
// the edge of the exact route.
TEST(FixedTextRoutes, AgreeNearPowersOfTenAndCarries) {
    Comparison comparison;
    for (int decade = 0; decade <= 17; ++decade)
        comparison.checkAround(static_cast<long double>(PowerOfTen(decade)), 64);
    for (long double value : {9.999999999999999999L, 99999.99999999999999L, 9.995L, 99.995L, 999999.995L,
                              0.995L, 0.005L, 0.015L, 2.675L, 1e16L + 0.5L, 99999999999999999.0L})
        comparison.checkAround(value, 16);
    EXPECT_TRUE(comparison.agreed()) << comparison.report();
}

TEST(FixedTextRoutes, AgreeOnTinyValues) {
    Comparison comparison;
    comparison.checkAround(0.0L, 64);
    comparison.checkAround(std::numeric_limits<long double>::min(), 16);
    for (int exponent = -16445; exponent < 0; exponent += 7)
        comparison.checkAround(std::ldexp(1.0L, exponent), 1);
    EXPECT_TRUE(comparison.agreed()) << comparison.report();
}

} // namespace
} // namespace packetsim::test
