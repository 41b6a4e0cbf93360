#include "experiments/NumberFormat.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>

namespace packetsim::test {
namespace {

TEST(JsonNumber, IsTheShortestTextThatReadsBackAsTheSameDouble) {
    for (const double value : {0.1, 2103.0, 1.0 / 3.0, -25.5, 1e300, 5e-324, 123456789.123}) {
        const std::string text = JsonNumber(value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
    EXPECT_EQ(JsonNumber(0.1), "0.1");
    EXPECT_EQ(JsonNumber(2103.0), "2103");
    EXPECT_EQ(JsonNumber(std::uint64_t{18446744073709551615u}), "18446744073709551615");
}

TEST(JsonNumber, NonFiniteValuesAreNull) {
    EXPECT_EQ(JsonNumber(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(JsonNumber(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(JsonNumber(-std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(CsvNumber(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(JsonString, EscapesQuotesBackslashesAndControlCharactersOnly) {
    EXPECT_EQ(JsonString(std::string_view("'x' is \"bad\"\\\n\t\x01")), R"("'x' is \"bad\"\\\n\t\u0001")");
    EXPECT_EQ(JsonString(QStringLiteral("Ошибка")), "\"Ошибка\"");
}

TEST(CsvCell, QuotesOnlyWhenNeeded) {
    EXPECT_EQ(CsvCell("Range check error"), "Range check error");
    EXPECT_EQ(CsvCell("'1,5' is \"bad\""), "\"'1,5' is \"\"bad\"\"\"");
    EXPECT_EQ(CsvCell("two\nlines"), "\"two\nlines\"");
}

TEST(ShortNumber, SixSignificantDigitsOrADash) {
    EXPECT_EQ(ShortNumber(2103.456789), "2103.46");
    EXPECT_EQ(ShortNumber(0.5), "0.5");
    EXPECT_EQ(ShortNumber(std::numeric_limits<double>::quiet_NaN()), "-");
}

} // namespace
} // namespace packetsim::test
