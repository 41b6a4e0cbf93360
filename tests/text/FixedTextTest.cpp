#include "support/CaseName.h"
#include "text/LocaleFormats.h"
#include "text/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace packetsim::test {
namespace {

struct FixedCase {
    long double value;
    int width;
    const char* text;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.text;
}

class FixedTextWrites : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedTextWrites, TwoDecimalsHalvesAwayFromZero) {
    EXPECT_EQ(FixedText(GetParam().value, GetParam().width).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedTextWrites,
    ::testing::Values(
        FixedCase{0.125L, 0, "0.13"}, FixedCase{2.675, 0, "2.67"}, FixedCase{2.675L, 0, "2.68"},
        FixedCase{-0.001L, 0, "-0.00"}, FixedCase{-0.0L, 0, "-0.00"}, FixedCase{0.0L, 0, "0.00"},
        FixedCase{0.0L, 6, "  0.00"}, FixedCase{3.14159L, 6, "  3.14"}, FixedCase{-2.5L, 6, " -2.50"},
        FixedCase{1234.5L, 6, "1234.50"}, FixedCase{1234.5L, 10, "   1234.50"}, FixedCase{0.005L, 0, "0.01"},
        FixedCase{0.004999L, 0, "0.00"}, FixedCase{-0.005L, 0, "-0.01"}, FixedCase{9.995L, 0, "10.00"},
        FixedCase{99.999L, 0, "100.00"}, FixedCase{999999.995L, 0, "1000000.00"},
        FixedCase{20.0L, 0, "20.00"}, FixedCase{1e16L + 0.5L, 0, "10000000000000000.50"},
        // Beyond the 18 digits computed, integer digits are written as 0.
        FixedCase{123456789012345678901.0L, 0, "123456789012345679000.00"},
        FixedCase{1e35L, 0, "100000000000000000000000000000000000.00"},
        FixedCase{std::numeric_limits<double>::denorm_min(), 0, "0.00"}, FixedCase{0x1p120L, 0, " 1.3E+0036"},
        FixedCase{-0x1p120L, 6, "-1.3E+0036"}, FixedCase{0x1p120L, 12, "   1.3E+0036"},
        FixedCase{1e308L, 0, " 1.0E+0308"}, FixedCase{1.16e4932L, 0, " 1.2E+4932"}),
    [](const auto& info) {
        // Some values occur with several widths and GoogleTest needs unique names, so a width
        // other than 0 is added.
        const std::string value = test::NumberName(info.param.value);
        return info.param.width == 0 ? value : value + "_Width" + std::to_string(info.param.width);
    });

TEST(FixedText, NonFiniteValuesHaveAWord) {
    EXPECT_EQ(FixedText(std::numeric_limits<long double>::infinity(), 6), u"   INF");
    EXPECT_EQ(FixedText(-std::numeric_limits<long double>::infinity(), 0), u"-INF");
    EXPECT_EQ(FixedText(std::numeric_limits<long double>::quiet_NaN(), 0), u"NAN");
}

} // namespace
} // namespace packetsim::test
