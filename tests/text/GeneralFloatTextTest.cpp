#include "support/CaseName.h"
#include "text/NumberText.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace packetsim::test {
namespace {

struct GeneralCase {
    long double value;
    const char16_t* text; // under a comma separator
};

void PrintTo(const GeneralCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.text).toStdString();
}

class GeneralFloatTextWrites : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralFloatTextWrites, FifteenDigitsFixedOrScientific) {
    EXPECT_EQ(GeneralFloatText(GetParam().value, u','), QString::fromUtf16(GetParam().text));
}

// Rounding to 15 digits comes before the choice of form, so 999999999999999.5 becomes 1E15. Small
// values change form too: 0.0001 is still fixed, 0.00001 is 1E-5. Trailing zeros are dropped, and
// a positive exponent has no plus sign. Negative zero loses its sign, and half of LDBL_MIN, the
// smallest normal number, is written as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralFloatTextWrites,
    ::testing::Values(
        GeneralCase{20.5L, u"20,5"}, GeneralCase{0.0001L, u"0,0001"}, GeneralCase{0.00001L, u"1E-5"},
        GeneralCase{1e20L, u"1E20"}, GeneralCase{0.0L, u"0"}, GeneralCase{-0.0L, u"0"},
        GeneralCase{LDBL_MIN / 2, u"0"}, GeneralCase{-20.5L, u"-20,5"}, GeneralCase{0.1, u"0,1"},
        GeneralCase{1.0L / 3, u"0,333333333333333"}, GeneralCase{2.0L / 3, u"0,666666666666667"},
        GeneralCase{123456789012345.0L, u"123456789012345"},
        GeneralCase{999999999999999.0L, u"999999999999999"}, GeneralCase{999999999999999.5L, u"1E15"},
        GeneralCase{1e15L, u"1E15"}, GeneralCase{12345678901234.5L, u"12345678901234,5"},
        GeneralCase{100.0L, u"100"}, GeneralCase{0.00123456L, u"0,00123456"},
        GeneralCase{-1.5e-7L, u"-1,5E-7"}, GeneralCase{1.7976931348623157e308, u"1,79769313486232E308"},
        GeneralCase{LDBL_MIN, u"3,36210314311209E-4932"}, GeneralCase{1e-4915L, u"1E-4915"},
        GeneralCase{-2.5e4000L, u"-2,5E4000"}),
    [](const auto& info) { return test::NumberName(info.param.value); });

// The separator applies to the scientific form as well.
TEST(GeneralFloatText, FollowsTheGivenSeparator) {
    EXPECT_EQ(GeneralFloatText(20.5L, u'.'), u"20.5");
    EXPECT_EQ(GeneralFloatText(-1.5e-7L, u'.'), u"-1.5E-7");
}

TEST(GeneralFloatText, NonFiniteValuesHaveAWord) {
    EXPECT_EQ(GeneralFloatText(-std::numeric_limits<long double>::infinity(), u'.'), u"-INF");
    EXPECT_EQ(GeneralFloatText(std::numeric_limits<long double>::quiet_NaN(), u'.'), u"NAN");
}

} // namespace
} // namespace packetsim::test
