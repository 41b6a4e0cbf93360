#include "model/Logarithm.h"

#include "model/UniformStream.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace packetsim::test {
namespace {

struct LogCase {
    const char* name;
    double x;
    double expected;
};

// The expected values are the correctly rounded logarithms, worked out apart
// from this code with Python's decimal module at 80 digits. The "glibc
// misrounds" inputs are uniforms whose log glibc 2.36 rounds the other way:
// they catch a NaturalLog that hands over to the platform's log.
TEST(NaturalLogTest, GivesTheCorrectlyRoundedLogarithmBitForBit) {
    const LogCase cases[] = {
        {"one plus an ulp", 0x1.0000000000001p+0, 0x1.fffffffffffffp-53},
        {"just below one", 0x1.fffffffffffffp-1, -0x1.0000000000000p-53},
        {"a half", 0x1p-1, -0x1.62e42fefa39efp-1},
        {"two to the 1023rd", 0x1p+1023, 0x1.628b76e3a7b61p+9},
        {"largest double", 0x1.fffffffffffffp+1023, 0x1.62e42fefa39efp+9},
        {"smallest normal", 0x1p-1022, -0x1.6232bdd7abcd2p+9},
        {"smallest subnormal", 0x0.0000000000001p-1022, -0x1.74385446d71c3p+9},
        {"a subnormal", 0x0.123456789abcdp-1022, -0x1.63851c6ee5d29p+9},
        {"just below the root of two", 0x1.6a09e667f3bccp+0, 0x1.62e42fefa39eep-2},
        {"the root of two rounded up", 0x1.6a09e667f3bcdp+0, 0x1.62e42fefa39f0p-2},
        {"just above the root of a half", 0x1.6a09e667f3bcdp-1, -0x1.62e42fefa39eep-2},
        {"ten", 0x1.4p+3, 0x1.26bb1bbb55516p+1},
        {"smallest uniform", 0x1p-53, -0x1.25e4f7b2737fap+5},
        {"e rounded", 0x1.5bf0a8b145769p+1, 0x1.0000000000000p+0},
        {"glibc misrounds 1", 0x1.97fc2ad1ea1c4p-1, -0x1.d116bc61092eap-3},
        {"glibc misrounds 2", 0x1.27fb0dfe38c94p-1, -0x1.189771fafefb3p-1},
        {"glibc misrounds 3", 0x1.403aa6c5146b8p-1, -0x1.e08d039014b59p-2},
        {"glibc misrounds 4", 0x1.dd8b9a8d388dcp-1, -0x1.1d599e0d1847ep-4},
        {"glibc misrounds 5", 0x1.c5a71cc13d078p-1, -0x1.ef95d928b7c2ap-4},
        {"glibc misrounds 6", 0x1.14471e42a0822p-1, -0x1.3bdca3d13c201p-1},
        {"glibc misrounds 7", 0x1.46dc7ba96cc38p-1, -0x1.cb8f4bdc44621p-2},
        {"glibc misrounds 8", 0x1.c1e178fef2e5bp-1, -0x1.08e47f0439b5dp-3},
    };
    for (const LogCase& c : cases) {
        const double result = NaturalLog(c.x);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(result), std::bit_cast<std::uint64_t>(c.expected))
            << c.name << ": " << std::hexfloat << result << " instead of " << c.expected;
    }
}

TEST(NaturalLogTest, TakesTheSpecialValuesAsTheStandardLogDoes) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(NaturalLog(1.0)), std::bit_cast<std::uint64_t>(0.0))
        << "+0, not -0";
    EXPECT_EQ(NaturalLog(0.0), -infinity);
    EXPECT_EQ(NaturalLog(-0.0), -infinity);
    EXPECT_EQ(NaturalLog(infinity), infinity);
    EXPECT_TRUE(std::isnan(NaturalLog(-1.0)));
    EXPECT_TRUE(std::isnan(NaturalLog(-infinity)));
    EXPECT_TRUE(std::isnan(NaturalLog(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(NaturalLog(-std::numeric_limits<double>::denorm_min())));
}

// Distance of the double result from the long double reference, in units of
// the result's last place.
double UlpsFrom(double result, long double reference) {
    const double ulp =
        std::nextafter(std::fabs(result), std::numeric_limits<double>::infinity()) - std::fabs(result);
    return static_cast<double>(std::fabs(static_cast<long double>(result) - reference) / ulp);
}

// Against the platform's long double logarithm (64 bits, so within about
// 2^-11 of a double's last place): every result is the nearer double, but
// where the reference is too close to the halfway point to tell. The inputs
// are those the model takes the log of: uniforms, their complements and the
// polar method's squared radii; and powers of two times them, over the
// whole exponent range.
TEST(NaturalLogTest, RoundsToTheNearestDoubleOverManyInputs) {
    UniformStream stream(20261216);
    constexpr double slack = 1.0 / 256; // the reference's own error, with room
    int checked = 0;
    for (int i = 0; i < 300000; ++i) {
        const double u = stream.DrawUniform();
        const double v = 2 * stream.DrawUniform() - 1;
        const double w = 2 * stream.DrawUniform() - 1;
        const int exponent = static_cast<int>(stream.next() % 2098) - 1074;
        const double inputs[] = {u, 1 - u, v * v + w * w, std::ldexp(0.5 + u / 2, exponent)};
        for (const double x : inputs) {
            if (!(x > 0) || std::isinf(x)) {
                continue;
            }
            const long double reference = std::log(static_cast<long double>(x));
            const double result = NaturalLog(x);
            ASSERT_LE(UlpsFrom(result, reference), 0.5 + slack)
                << std::hexfloat << "ln " << x << " = " << result;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1100000);
}

} // namespace
} // namespace packetsim::test
