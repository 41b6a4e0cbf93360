// The report file's name: the dated name with ":" and path separators
// replaced, whatever the locale's date and time forms.

#include "results/ReportFileName.h"

#include <gtest/gtest.h>
#include <ostream>

namespace packetsim::test {
namespace {

// One locale setup with a moment and the file name it must give. name becomes part of the gtest
// test name, so it must be unique and made of letters and digits.
struct NameCase {
    const char* name;
    QChar dateSeparator;
    QString datePattern;
    QChar timeSeparator;
    QString timePattern;
    QTime time;
    QString expected;
};

// Names the case in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ReportFileNameTest, NameFromDateTimeText) {
    const NameCase& c = GetParam();
    LocaleFormats formats = LocaleFormats::defaults();
    formats.dateSeparator = c.dateSeparator;
    formats.shortDatePattern = c.datePattern;
    formats.timeSeparator = c.timeSeparator;
    formats.longTimePattern = c.timePattern;
    const QDateTime moment(QDate(2024, 3, 5), c.time);
    EXPECT_EQ(ReportFileName(moment, formats), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ReportFileNameTest,
    ::testing::Values(NameCase{"SlashesAndColons", u'/', "m/d/yy", u':', "h:mm:ss AMPM", QTime(14, 7, 9),
                               QStringLiteral("Отчет 3-5-24 2-07-09 pm.rtf")},
                      NameCase{"Russian", u'.', "dd/mm/yyyy", u':', "h:mm:ss", QTime(14, 7, 9, 999),
                               QStringLiteral("Отчет 05.03.2024 14-07-09.rtf")},
                      NameCase{"BackslashSeparator", u'\\', "yyyy/mm/dd", u'.', "hh:mm:ss", QTime(9, 5, 0),
                               QStringLiteral("Отчет 2024-03-05 09.05.00.rtf")},
                      NameCase{"SlashAsTimeSeparator", u'-', "yyyy/mm/dd", u'/', "hh:mm:ss",
                               QTime(23, 59, 59), QStringLiteral("Отчет 2024-03-05 23-59-59.rtf")},
                      NameCase{"QuotedSlashInPattern", u'.', "dd/mm/yyyy' /\\'", u':', "h:mm:ss",
                               QTime(0, 0, 1), QStringLiteral("Отчет 05.03.2024 -- 0-00-01.rtf")},
                      NameCase{"MidnightIsDateOnly", u'/', "dd/mm/yyyy", u':', "h:mm:ss", QTime(0, 0, 0, 500),
                               QStringLiteral("Отчет 05-03-2024.rtf")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace packetsim::test
