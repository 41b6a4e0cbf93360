#include "support/CaseName.h"
#include "support/RaisesAppError.h"
#include "text/NumberText.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

namespace packetsim::test {
namespace {

struct AcceptedInteger {
    const char16_t* text;
    std::int32_t value;
};

// GoogleTest finds this overload through the argument's namespace and prints the text in failure
// reports instead of the struct's raw bytes.
void PrintTo(const AcceptedInteger& c, std::ostream* os) {
    *os << '"' << QString::fromUtf16(c.text).toStdString() << '"';
}

class IntegerTextAccepts : public ::testing::TestWithParam<AcceptedInteger> {};

TEST_P(IntegerTextAccepts, GivesTheValue) {
    EXPECT_EQ(ParseIntegerText(QString::fromUtf16(GetParam().text)), GetParam().value);
}

// Decimal texts must fit the signed range, but hexadecimal ones may use all 32 bits and are read
// as two's complement. So $FFFFFFFF is -1 and a minus sign negates that to 1, while -$80000000
// negates to itself. Leading zeros do not count towards the length.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerTextAccepts,
    ::testing::Values(AcceptedInteger{u"0", 0}, AcceptedInteger{u"-0", 0}, AcceptedInteger{u"  42", 42},
                      AcceptedInteger{u"+7", 7}, AcceptedInteger{u"000000000000000000000123", 123},
                      AcceptedInteger{u"2147483647", 2147483647}, AcceptedInteger{u"-2147483648", INT32_MIN},
                      AcceptedInteger{u"-1", -1}, AcceptedInteger{u"$1F", 31}, AcceptedInteger{u"x1f", 31},
                      AcceptedInteger{u"X1F", 31}, AcceptedInteger{u"0x10", 16},
                      AcceptedInteger{u"0XaB", 171}, AcceptedInteger{u"-$10", -16},
                      AcceptedInteger{u" +0x7FFFFFFF", 2147483647}, AcceptedInteger{u"$FFFFFFFF", -1},
                      AcceptedInteger{u"$80000000", INT32_MIN}, AcceptedInteger{u"-$80000000", INT32_MIN},
                      AcceptedInteger{u"-$FFFFFFFF", 1}, AcceptedInteger{u"$00000000000FFFFFFFF", -1},
                      AcceptedInteger{u"$0", 0}),
    [](const auto& info) { return test::CaseName(info.param.text); });

class IntegerTextRejects : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(IntegerTextRejects, WithTheWholeTextInTheMessage) {
    const QString text = QString::fromUtf16(GetParam());
    EXPECT_TRUE(RaisesAppError([&] { ParseIntegerText(text); }, ErrorKind::IntegerTextRejected,
                               QStringLiteral("'%1' is not a valid integer value").arg(text)));
}

// Spaces are accepted in front of the number but not behind or inside it, and a tab is not
// accepted in front either. $100000000 needs 33 bits. Digits of other scripts are refused although
// Unicode classes them as digits.
INSTANTIATE_TEST_SUITE_P(Cases, IntegerTextRejects,
                         ::testing::Values(u"", u"   ", u"-", u"+", u"$", u"x", u"X", u"0x", u"0X", u"-0x",
                                           u"2147483648", u"-2147483649", u"99999999999999999999", u"42 ",
                                           u"4 2", u"\t42", u"+-1", u"--1", u"1.0", u"1,0", u"1e3",
                                           u"$100000000", u"$FFFFFFFFF", u"$G", u"0x1g", u"$ 1", u"00x1",
                                           u"x$1", u"١٢", u"１２"),
                         [](const auto& info) { return test::CaseName(info.param); });

TEST(IntegerTextRejects, AMegabyteOfDigits) {
    // A million leading zeros must not count as overflow, so a limit on the text's length would
    // break this.
    EXPECT_EQ(ParseIntegerText(QString(1'000'000, u'0') + QStringLiteral("17")), 17);
    EXPECT_TRUE(
        RaisesAppError([&] { ParseIntegerText(QString(1'000'000, u'9')); }, ErrorKind::IntegerTextRejected));
}

TEST(IntegerText, WritesPlainDecimalDigits) {
    EXPECT_EQ(IntegerText(0), u"0");
    EXPECT_EQ(IntegerText(1234567), u"1234567");
    // This value does not fit a signed 32-bit integer, so the argument must not pass through one.
    EXPECT_EQ(IntegerText(4294967295u), u"4294967295");
}

} // namespace
} // namespace packetsim::test
