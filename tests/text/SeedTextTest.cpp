#include "text/SeedText.h"

#include "support/CaseName.h"
#include "support/RaisesAppError.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

namespace packetsim::test {
namespace {

struct AcceptedSeed {
    const char16_t* text;
    std::uint64_t value;
};

void PrintTo(const AcceptedSeed& c, std::ostream* os) {
    *os << '"' << QString::fromUtf16(c.text).toStdString() << '"';
}

class SeedTextAccepts : public ::testing::TestWithParam<AcceptedSeed> {};

TEST_P(SeedTextAccepts, GivesTheValue) {
    EXPECT_EQ(ReadSeed(QString::fromUtf16(GetParam().text)), GetParam().value);
}

// What --seed and the series window's field took before they shared this
// reader: digits from 0 to 2^64 - 1 (both), leading zeros (both), blanks
// around and a "+" (the field).
INSTANTIATE_TEST_SUITE_P(Cases, SeedTextAccepts,
                         ::testing::Values(AcceptedSeed{u"0", 0}, AcceptedSeed{u"20261216", 20261216},
                                           AcceptedSeed{u"18446744073709551615", 18446744073709551615ULL},
                                           AcceptedSeed{u"000000000000000000000007", 7},
                                           AcceptedSeed{u" 5", 5}, AcceptedSeed{u"5 ", 5},
                                           AcceptedSeed{u"\t42\n", 42}, AcceptedSeed{u"+5", 5},
                                           AcceptedSeed{u"9007199254740993", 9007199254740993ULL}),
                         [](const auto& info) { return test::CaseName(info.param.text); });

class SeedTextRejects : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(SeedTextRejects, QuotingTheTextAsGiven) {
    const QString text = QString::fromUtf16(GetParam());
    EXPECT_TRUE(RaisesAppError(
        [&] { ReadSeed(text); }, ErrorKind::IntegerTextRejected,
        QStringLiteral("'%1' is not a decimal number from 0 to 18446744073709551615").arg(text)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SeedTextRejects,
                         ::testing::Values(u"", u"   ", u"+", u"-1", u"-0", u"++5", u"+ 5", u"5 5",
                                           u"18446744073709551616", u"18446744073709551620",
                                           u"99999999999999999999", u"184467440737095516150", u"0x10", u"$10",
                                           u"1e3", u"1.0", u"1,5", u"abc", u"\u0661\u0662", u"\uff11\uff12"),
                         [](const auto& info) { return test::CaseName(info.param); });

} // namespace
} // namespace packetsim::test
