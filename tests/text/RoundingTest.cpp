#include "support/CaseName.h"
#include "support/RaisesAppError.h"
#include "text/NumberText.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace packetsim::test {
namespace {

struct RoundCase {
    long double value;
    std::int64_t rounded;
};

class RoundHalfEvenGives : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenGives, TheNearestIntegerWithHalvesToEven) {
    EXPECT_EQ(RoundHalfEven(GetParam().value), GetParam().rounded);
}

// Ties go to the even neighbour, so 1.5 and 2.5 both give 2. The last two cases need all 64
// mantissa bits of an extended long double: 2^62 + 0.5 would lose its half in a double, and 2^63 -
// 1 would round up out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundHalfEvenGives,
    ::testing::Values(RoundCase{0.5L, 0}, RoundCase{1.5L, 2}, RoundCase{2.5L, 2}, RoundCase{3.5L, 4},
                      RoundCase{-2.5L, -2}, RoundCase{-3.5L, -4}, RoundCase{-0.5L, 0},
                      RoundCase{0.4999999L, 0}, RoundCase{0.5000001L, 1}, RoundCase{-1.2L, -1},
                      RoundCase{-1.7L, -2}, RoundCase{0.0L, 0}, RoundCase{-0.0L, 0},
                      RoundCase{4294967295.4L, 4294967295},
                      RoundCase{-0x1p63L, std::numeric_limits<std::int64_t>::min()},
                      RoundCase{0x1p63L - 1.0L, std::numeric_limits<std::int64_t>::max()},
                      RoundCase{0x1p62L + 0.5L, (std::int64_t{1} << 62)}),
    [](const auto& info) { return test::NumberName(info.param.value); });

TEST(RoundHalfEven, OutsideTheSigned64BitRangeIsAnInvalidOperation) {
    // Infinity counts as an invalid operation here, whereas CheckFinite reports it as an overflow.
    for (const long double value :
         {0x1p63L, -0x1p63L - 2.0L, 1e400L, -1e4000L, std::numeric_limits<long double>::infinity(),
          std::numeric_limits<long double>::quiet_NaN()}) {
        EXPECT_TRUE(RaisesAppError([&] { RoundHalfEven(value); }, ErrorKind::InvalidFloatOperation,
                                   QStringLiteral("Invalid floating point operation")))
            << static_cast<double>(value);
    }
}

} // namespace
} // namespace packetsim::test
