#include "text/LocaleFormats.h"

#include "support/CaseName.h"
#include "text/LocalePatterns.h"

#include <gtest/gtest.h>
#include <ostream>

namespace packetsim::test {
namespace {

using namespace Qt::StringLiterals;

// One locale and the five settings expected from it. The names of months and days are checked
// separately.
struct LocaleCase {
    const char* locale;
    char16_t decimalSeparator;
    char16_t dateSeparator;
    const char16_t* shortDatePattern;
    char16_t timeSeparator;
    const char16_t* longTimePattern;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.locale;
}

class LocaleFormatsFrom : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleFormatsFrom, ReadsSeparatorsAndPatterns) {
    const LocaleCase& c = GetParam();
    const LocaleFormats f = LocaleFormats::fromLocale(QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(f.decimalSeparator, QChar(c.decimalSeparator));
    EXPECT_EQ(f.dateSeparator, QChar(c.dateSeparator));
    EXPECT_EQ(f.shortDatePattern, QString::fromUtf16(c.shortDatePattern));
    EXPECT_EQ(f.timeSeparator, QChar(c.timeSeparator));
    EXPECT_EQ(f.longTimePattern, QString::fromUtf16(c.longTimePattern));
}

// Every occurrence of the date separator is translated, not just those between fields. The Korean
// format ends in a dot, so its pattern ends in "/", and the dot after the Bulgarian "г" changes in
// the same way. The expected texts follow the locale data that comes with Qt.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleFormatsFrom,
    ::testing::Values(LocaleCase{"ru_RU", u',', u'.', u"dd/mm/yyyy", u':', u"hh:mm:ss"},
                      LocaleCase{"en_US", u'.', u'/', u"m/d/yy", u':', u"h:mm:ss AMPM"},
                      LocaleCase{"de_DE", u',', u'.', u"dd/mm/yy", u':', u"hh:mm:ss"},
                      // The C locale's "d MMM yyyy" has no separator sign: the default stays.
                      LocaleCase{"C", u'.', u'/', u"d mmm yyyy", u':', u"hh:mm:ss"},
                      LocaleCase{"ko_KR", u'.', u'.', u"yy/ m/ d/", u':', u"AMPM h:mm:ss"},
                      LocaleCase{"bg_BG", u',', u'.', u"d/mm/yy г/", u':', u"h:mm:ss"}),
    [](const auto& info) { return test::CaseName(info.param.locale); });

TEST(LocaleFormats, NamesStartWithJanuaryAndSunday) {
    const LocaleFormats ru = LocaleFormats::fromLocale(QLocale(QStringLiteral("ru_RU")));
    ASSERT_EQ(ru.longMonthNames.size(), 12);
    ASSERT_EQ(ru.shortDayNames.size(), 7);
    EXPECT_EQ(ru.longMonthNames[0], QStringLiteral("января"));
    EXPECT_EQ(ru.longDayNames[0], QStringLiteral("воскресенье"));
    EXPECT_EQ(ru.longDayNames[1], QStringLiteral("понедельник"));
    const LocaleFormats us = LocaleFormats::fromLocale(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(us.shortMonthNames[11], u"Dec");
    EXPECT_EQ(us.shortDayNames[6], u"Sat");
    EXPECT_EQ(us.amDesignator, u"AM");
    EXPECT_EQ(us.pmDesignator, u"PM");
}

TEST(LocaleFormats, DefaultsAreTheFallbackValues) {
    const LocaleFormats d = LocaleFormats::defaults();
    EXPECT_EQ(d.decimalSeparator, u'.');
    EXPECT_EQ(d.dateSeparator, u'/');
    EXPECT_EQ(d.shortDatePattern, u"m/d/yy");
    EXPECT_EQ(d.timeSeparator, u':');
    EXPECT_EQ(d.longTimePattern, u"h:mm:ss AMPM");
    EXPECT_EQ(d.amDesignator, u"am");
    EXPECT_EQ(d.pmDesignator, u"pm");
    EXPECT_EQ(d.shortMonthNames, QStringList({u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"May"_s, u"Jun"_s,
                                              u"Jul"_s, u"Aug"_s, u"Sep"_s, u"Oct"_s, u"Nov"_s, u"Dec"_s}));
    EXPECT_EQ(d.longMonthNames[8], u"September");
    EXPECT_EQ(d.shortDayNames.first(), u"Sun");
    EXPECT_EQ(d.longDayNames.last(), u"Saturday");
}

// The name becomes part of the test's name as it stands, so it must be unique and hold only
// letters, digits and underscores.
struct PatternCase {
    const char* name;
    const char16_t* qtFormat;
    char16_t separator;
    const char16_t* translated;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.qtFormat).toStdString();
}

class DatePatternTranslation : public ::testing::TestWithParam<PatternCase> {};

TEST_P(DatePatternTranslation, KeepsFieldsAndLiteralText) {
    EXPECT_EQ(TranslateDatePattern(QString::fromUtf16(GetParam().qtFormat), QChar(GetParam().separator)),
              QString::fromUtf16(GetParam().translated));
}

// Literal text is quoted only where it could be taken for a field or a separator. In 'de' the "d"
// would read as a day, so it becomes "d" in quotes followed by a bare e. An apostrophe is wrapped
// in double quotes and a double quote in apostrophes. A single y widens to yy.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatePatternTranslation,
    ::testing::Values(
        PatternCase{"DotSeparatorBecomesSlash", u"dd.MM.yyyy", u'.', u"dd/mm/yyyy"},
        PatternCase{"WeekdayAndMonthNames", u"dddd, d MMMM yyyy", u'.', u"dddd, d mmmm yyyy"},
        PatternCase{"QuotedWordsStayLiteral", u"d 'de' MMMM 'de' yyyy", u'/', u"d \"d\"e mmmm \"d\"e yyyy"},
        PatternCase{"DashSeparatorBecomesSlash", u"yyyy-MM-dd", u'-', u"yyyy/mm/dd"},
        // A "/" that is not the date separator, and quotes, stay literal.
        PatternCase{"OtherSlashAndQuotesStayLiteral", u"d/M'''\"'y", u'-', u"d\"/\"m\"'\"'\"'yy"},
        PatternCase{"RightToLeftMarksKept", u"d\u200F/M\u200F/yyyy", u'/', u"d\u200F/m\u200F/yyyy"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimePatterns, SeparatorAndBuiltPattern) {
    EXPECT_EQ(TimeSeparatorOf(QStringLiteral("HH.mm"), u':'), u'.');
    // The sign between hour and minute here is a letter, which is not taken as a separator, so the
    // passed default is returned.
    EXPECT_EQ(TimeSeparatorOf(QStringLiteral("H時mm分"), u':'), u':');
    EXPECT_EQ(TimeSeparatorOf(QStringLiteral("mm"), u':'), u':');
    // The pattern is rebuilt rather than copied. The width of the hour and the place of the AM/PM
    // mark survive, a time zone is dropped, and seconds are added where the format has none, so
    // "ap hh:mm" becomes "AMPM hh:mm:ss".
    EXPECT_EQ(BuildLongTimePattern(QStringLiteral("HH:mm:ss t")), u"hh:mm:ss");
    EXPECT_EQ(BuildLongTimePattern(QStringLiteral("h:mm:ss AP t")), u"h:mm:ss AMPM");
    EXPECT_EQ(BuildLongTimePattern(QStringLiteral("ap hh:mm")), u"AMPM hh:mm:ss");
    // "H" is a 24-hour clock even when the format names AM/PM.
    EXPECT_EQ(BuildLongTimePattern(QStringLiteral("H:mm AP")), u"h:mm:ss");
    // A quoted h is literal text and no hour field, and without an hour the result is empty.
    EXPECT_EQ(BuildLongTimePattern(QStringLiteral("'h' mm")), QString());
    EXPECT_EQ(DateSeparatorOf(QStringLiteral("d MMM yyyy"), u'/'), u'/');
    // Quoted words between the fields are skipped in the search for a separator, which leaves the
    // default.
    EXPECT_EQ(DateSeparatorOf(QStringLiteral("yyyy'年'M'月'd'日'"), u'/'), u'/');
    EXPECT_EQ(DateSeparatorOf(QStringLiteral("yy. M. d."), u'/'), u'.');
}

} // namespace
} // namespace packetsim::test
