#include "support/CaseName.h"
#include "support/RaisesAppError.h"
#include "text/Guards.h"
#include "text/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace packetsim::test {
namespace {

using namespace Qt::StringLiterals;

// The table of rejected texts uses this type too; there the value is 0 and is not read.
struct AcceptedFloat {
    const char16_t* text;
    char16_t separator;
    long double value;
};

void PrintTo(const AcceptedFloat& c, std::ostream* os) {
    *os << '"' << QString::fromUtf16(c.text).toStdString() << "\" with '" << static_cast<char>(c.separator)
        << "'";
}

// A separator other than the period goes into the name: 1.5 read with a comma becomes
// 1_Dot_5_Separator_Comma.
std::string FloatCaseName(const ::testing::TestParamInfo<AcceptedFloat>& info) {
    return test::NumberTextName(info.param.text, info.param.separator, u'.');
}

class FloatTextAccepts : public ::testing::TestWithParam<AcceptedFloat> {};

TEST_P(FloatTextAccepts, GivesTheNearestExtendedValue) {
    const long double value =
        ParseFloatText(QString::fromUtf16(GetParam().text), QChar(GetParam().separator));
    EXPECT_EQ(value, GetParam().value);
    // Negative zero equals zero in the comparison above, so the sign needs its own check.
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value));
}

// Blanks around the number are skipped, and digits may be missing on one side of the separator.
// Leading zeros of an exponent do not count towards its limit. A value too small for the type
// becomes a zero that keeps its sign, as -1e-4999 does.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatTextAccepts,
    ::testing::Values(AcceptedFloat{u"0", u'.', 0.0L}, AcceptedFloat{u"-0", u'.', -0.0L},
                      AcceptedFloat{u"-0.0e7", u'.', -0.0L}, AcceptedFloat{u"  1.5  ", u'.', 1.5L},
                      AcceptedFloat{u"+.5", u'.', 0.5L}, AcceptedFloat{u"5.", u'.', 5.0L},
                      AcceptedFloat{u"0.1", u'.', 0.1L}, AcceptedFloat{u"0,1", u',', 0.1L},
                      AcceptedFloat{u"-2.5e3", u'.', -2500.0L}, AcceptedFloat{u"2.5E-3", u'.', 2.5e-3L},
                      AcceptedFloat{u"1e+2", u'.', 100.0L}, AcceptedFloat{u"1E0000000000005", u'.', 1e5L},
                      AcceptedFloat{u"123456789012345678901234567890", u'.',
                                    123456789012345678901234567890.0L},
                      AcceptedFloat{u"1.8446744073709551615", u'.', 1.8446744073709551615L},
                      AcceptedFloat{u"1E400", u'.', 1e400L}, AcceptedFloat{u"1e499", u'.', 1e499L},
                      AcceptedFloat{u"1.18e4932", u'.', 1.18e4932L}, AcceptedFloat{u"1e-400", u'.', 1e-400L},
                      AcceptedFloat{u"4e-4951", u'.', 4e-4951L}, AcceptedFloat{u"1e-4999", u'.', 0.0L},
                      AcceptedFloat{u"-1e-4999", u'.', -0.0L}, AcceptedFloat{u"20,5", u',', 20.5L}),
    FloatCaseName);

class FloatTextRejects : public ::testing::TestWithParam<AcceptedFloat> {};

TEST_P(FloatTextRejects, WithTheWholeTextInTheMessage) {
    const QString text = QString::fromUtf16(GetParam().text);
    EXPECT_TRUE(RaisesAppError([&] { ParseFloatText(text, QChar(GetParam().separator)); },
                               ErrorKind::FloatTextRejected,
                               QStringLiteral("'%1' is not a valid floating point value").arg(text)));
}

// An exponent of 5000 is refused even where the result would be zero, so 1e-5000 fails though
// 1e-4999 is read. 1e4999 and 1.2e4932 fail because they exceed the largest long double, about
// 1.19e4932. A tab is not skipped as a blank is, and a digit outside ASCII is refused.
INSTANTIATE_TEST_SUITE_P(Cases, FloatTextRejects,
                         ::testing::Values(AcceptedFloat{u"", u'.', 0}, AcceptedFloat{u"   ", u'.', 0},
                                           AcceptedFloat{u"-", u'.', 0}, AcceptedFloat{u".", u'.', 0},
                                           AcceptedFloat{u"-. ", u'.', 0}, AcceptedFloat{u".e5", u'.', 0},
                                           AcceptedFloat{u"1e", u'.', 0}, AcceptedFloat{u"1E+", u'.', 0},
                                           AcceptedFloat{u"1e-", u'.', 0}, AcceptedFloat{u"1E5000", u'.', 0},
                                           AcceptedFloat{u"1e-5000", u'.', 0},
                                           AcceptedFloat{u"1e4999", u'.', 0},
                                           AcceptedFloat{u"1.2e4932", u'.', 0},
                                           AcceptedFloat{u"1 e5", u'.', 0}, AcceptedFloat{u"1.2.3", u'.', 0},
                                           AcceptedFloat{u"1,5", u'.', 0}, AcceptedFloat{u"1.5", u',', 0},
                                           AcceptedFloat{u"1,000.5", u',', 0}, AcceptedFloat{u"\t1", u'.', 0},
                                           AcceptedFloat{u"1\t", u'.', 0}, AcceptedFloat{u"1f", u'.', 0},
                                           AcceptedFloat{u"inf", u'.', 0}, AcceptedFloat{u"nan", u'.', 0},
                                           AcceptedFloat{u"0x10", u'.', 0}, AcceptedFloat{u"+-1", u'.', 0},
                                           AcceptedFloat{u"١", u'.', 0}),
                         FloatCaseName);

TEST(FloatText, AMegabyteOfDigitsIsReadExactly) {
    const QString zeros(1'000'000, u'0');
    EXPECT_EQ(ParseFloatText(zeros + u"1.5"_s + zeros, u'.'), 1.5L);
    EXPECT_EQ(ParseFloatText(u"0."_s + zeros + u"1"_s, u'.'), 0.0L);
    EXPECT_EQ(ParseFloatText(u"0."_s + zeros + u"1e4999"_s, u'.'), 0.0L);
    // The 1 stands at decimal place 4991, so the value is 10^(4999 - 4991) = 1e8: digits and
    // exponent must be combined before the range is judged.
    EXPECT_EQ(ParseFloatText(u"."_s + QString(4990, u'0') + u"1e4999"_s, u'.'), 1e8L);
    EXPECT_TRUE(RaisesAppError([&] { ParseFloatText(u"1"_s + zeros, u'.'); }, ErrorKind::FloatTextRejected));
}

TEST(FloatText, DigitsFarBeyondTheHalfwayPointDecideTheRounding) {
    // 1 + 2^-64 lies exactly halfway between 1 and the next extended value.
    const QString halfway =
        QStringLiteral("1.0000000000000000000542101086242752217003726400434970855712890625");
    const long double next = std::nextafter(1.0L, 2.0L);
    // A tie goes to the even significand, which is that of 1; a single 1 after 20000 more zeros
    // lifts the text above the tie and must give the next value.
    EXPECT_EQ(ParseFloatText(halfway, u'.'), 1.0L);
    EXPECT_EQ(ParseFloatText(halfway + QString(20000, u'0') + u'1', u'.'), next);
    EXPECT_EQ(ParseFloatText(halfway + QString(20000, u'0'), u'.'), 1.0L);
}

TEST(FloatText, ExponentBeyondTheDoubleRangeFailsOnlyWhenStored) {
    const long double value = ParseFloatText(QStringLiteral("1E400"), u'.');
    EXPECT_TRUE(RaisesAppError([&] { StoreDouble(value); }, ErrorKind::FloatOverflow,
                               QStringLiteral("Floating point overflow")));
    // The product, 1e403, is still finite as a long double, so the error comes from RoundHalfEven
    // and not from the multiplication.
    EXPECT_TRUE(RaisesAppError([&] { RoundHalfEven(value * 1000); }, ErrorKind::InvalidFloatOperation,
                               QStringLiteral("Invalid floating point operation")));
}

} // namespace
} // namespace packetsim::test
