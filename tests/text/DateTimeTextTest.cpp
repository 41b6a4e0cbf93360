#include "text/DateTimeText.h"

#include <gtest/gtest.h>
#include <ostream>

namespace packetsim::test {
namespace {

QDateTime Moment(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

LocaleFormats Formats(const char16_t* datePattern, const char16_t* timePattern) {
    LocaleFormats f = LocaleFormats::defaults();
    f.shortDatePattern = QString::fromUtf16(datePattern);
    f.longTimePattern = QString::fromUtf16(timePattern);
    return f;
}

struct DateTimeCase {
    const char* name;
    const char16_t* datePattern;
    const char16_t* timePattern;
    QDateTime moment;
    const char16_t* text;
};

// GoogleTest finds this by argument-dependent lookup and shows the expected text instead of the
// bytes of the case.
void PrintTo(const DateTimeCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.text).toStdString();
}

class DateTimeTextWrites : public ::testing::TestWithParam<DateTimeCase> {};

TEST_P(DateTimeTextWrites, ThePatternsFilledIn) {
    const DateTimeCase& c = GetParam();
    EXPECT_EQ(DateTimeText(c.moment, Formats(c.datePattern, c.timePattern)), QString::fromUtf16(c.text));
}

// The letters mm mean the month in a date pattern and the minutes in a time pattern. One y gives
// two year digits and three give four, so year 7 becomes 07 and 0007. Quoted text is copied as it
// stands: the yy in quotes stays yy, while the bare yy beside it becomes 24.
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeTextWrites,
                         ::testing::Values(
                             // Midnight is the date alone, whatever the milliseconds.
                             DateTimeCase{"MidnightIsTheDateAlone", u"m/d/yy", u"h:mm:ss AMPM",
                                          Moment(2024, 3, 5, 0, 0, 0, 999), u"3/5/24"},
                             DateTimeCase{"SecondAfterMidnightIs12Am", u"m/d/yy", u"h:mm:ss AMPM",
                                          Moment(2024, 3, 5, 0, 0, 1), u"3/5/24 12:00:01 am"},
                             DateTimeCase{"NoonIs12Pm", u"m/d/yy", u"h:mm:ss AMPM",
                                          Moment(2024, 3, 5, 12, 0, 0), u"3/5/24 12:00:00 pm"},
                             DateTimeCase{"EveningIsPm", u"m/d/yy", u"h:mm:ss AMPM",
                                          Moment(2024, 3, 5, 23, 7, 9), u"3/5/24 11:07:09 pm"},
                             DateTimeCase{"AmPmBeforeTheTime", u"m/d/yy", u"AMPM hh:mm:ss",
                                          Moment(2024, 3, 5, 9, 4, 5), u"3/5/24 am 09:04:05"},
                             DateTimeCase{"TwoDigitFieldsAnd24Hours", u"dd/mm/yyyy", u"hh:mm:ss",
                                          Moment(2024, 3, 5, 13, 4, 5), u"05/03/2024 13:04:05"},
                             DateTimeCase{"UpperCaseLetters", u"DD/MM/YY", u"h:mm:ss",
                                          Moment(2009, 11, 25, 7, 0, 0), u"25/11/09 7:00:00"},
                             DateTimeCase{"OneAndThreeYearLetters", u"y yyy", u"h:mm:ss",
                                          Moment(7, 1, 1, 0, 0, 0), u"07 0007"},
                             DateTimeCase{"DayAndMonthNames", u"ddd dddd mmm mmmm mmmmm", u"h:mm:ss",
                                          Moment(2024, 3, 3, 0, 0, 0), u"Sun Sunday Mar March March"},
                             DateTimeCase{"QuotedLiteralText", u"d 'of' mmmm, \"yy\" yy", u"h 'h' mm",
                                          Moment(2024, 3, 3, 8, 30, 0), u"3 of March, yy 24 8 h 30"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The slash and colon of a pattern stand for the separators of the formats, so dd/mm/yyyy with a
// period set gives 05.03.2024.
TEST(DateTimeText, UsesTheSeparatorsOfTheFormats) {
    LocaleFormats f = Formats(u"dd/mm/yyyy", u"hh:mm:ss");
    f.dateSeparator = u'.';
    f.timeSeparator = u'-';
    EXPECT_EQ(DateTimeText(Moment(2024, 3, 5, 9, 4, 5), f), u"05.03.2024 09-04-05");
}

TEST(DateTimeText, FollowsALocalesSettings) {
    const QDateTime moment = Moment(2024, 3, 5, 21, 4, 5);
    EXPECT_EQ(DateTimeText(moment, LocaleFormats::fromLocale(QLocale(QStringLiteral("ru_RU")))),
              u"05.03.2024 21:04:05");
    EXPECT_EQ(DateTimeText(moment, LocaleFormats::fromLocale(QLocale(QStringLiteral("en_US")))),
              u"3/5/24 9:04:05 PM");
    EXPECT_EQ(DateTimeText(moment, LocaleFormats::fromLocale(QLocale(QStringLiteral("de_DE")))),
              u"05.03.24 21:04:05");
}

} // namespace
} // namespace packetsim::test
