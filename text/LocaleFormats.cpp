#include "text/LocaleFormats.h"

#include "text/LocalePatterns.h"
#include "text/RegionalSettings.h"

namespace packetsim {

using namespace Qt::StringLiterals;

namespace {

constexpr int Months = 12;
constexpr int Days = 7;

QChar FirstCharacter(const QString& setting, QChar fallback) {
    return setting.isEmpty() ? fallback : setting[0];
}

QString OrDefault(const QString& setting, const QString& fallback) {
    return setting.isEmpty() ? fallback : setting;
}

// Qt counts days Monday = 1 to Sunday = 7; the system lists Sunday first.
int QtDayOfIndex(int index) {
    // Index 0 becomes 7 (Sunday), while 1 to 6 already match Qt's Monday to Saturday.
    return index == 0 ? 7 : index;
}

void ReadNames(const QLocale& locale, LocaleFormats& formats) {
    const LocaleFormats defaults = LocaleFormats::defaults();
    for (int i = 0; i < Months; ++i) {
        formats.shortMonthNames[i] =
            OrDefault(locale.monthName(i + 1, QLocale::ShortFormat), defaults.shortMonthNames[i]);
        formats.longMonthNames[i] =
            OrDefault(locale.monthName(i + 1, QLocale::LongFormat), defaults.longMonthNames[i]);
    }
    for (int i = 0; i < Days; ++i) {
        formats.shortDayNames[i] =
            OrDefault(locale.dayName(QtDayOfIndex(i), QLocale::ShortFormat), defaults.shortDayNames[i]);
        formats.longDayNames[i] =
            OrDefault(locale.dayName(QtDayOfIndex(i), QLocale::LongFormat), defaults.longDayNames[i]);
    }
}

void ReadDateAndTime(const QLocale& locale, LocaleFormats& formats) {
    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    // The separator comes first because the translation below turns that very character into "/":
    // "dd.MM.yyyy" gives '.', then "dd/mm/yyyy".
    formats.dateSeparator = DateSeparatorOf(dateFormat, formats.dateSeparator);
    if (!dateFormat.isEmpty())
        formats.shortDatePattern = TranslateDatePattern(dateFormat, formats.dateSeparator);
    formats.timeSeparator = TimeSeparatorOf(locale.timeFormat(QLocale::ShortFormat), formats.timeSeparator);
    // A format without an hour field yields an empty pattern here, which leaves the default in
    // force.
    formats.longTimePattern =
        OrDefault(BuildLongTimePattern(locale.timeFormat(QLocale::LongFormat)), formats.longTimePattern);
    formats.amDesignator = OrDefault(locale.amText(), formats.amDesignator);
    formats.pmDesignator = OrDefault(locale.pmText(), formats.pmDesignator);
}

} // namespace

LocaleFormats LocaleFormats::defaults() {
    LocaleFormats formats;
    formats.shortMonthNames = QStringList{u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"May"_s, u"Jun"_s,
                                          u"Jul"_s, u"Aug"_s, u"Sep"_s, u"Oct"_s, u"Nov"_s, u"Dec"_s};
    formats.longMonthNames =
        QStringList{u"January"_s, u"February"_s, u"March"_s,     u"April"_s,   u"May"_s,      u"June"_s,
                    u"July"_s,    u"August"_s,   u"September"_s, u"October"_s, u"November"_s, u"December"_s};
    formats.shortDayNames = QStringList{u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s};
    formats.longDayNames = QStringList{u"Sunday"_s,   u"Monday"_s, u"Tuesday"_s, u"Wednesday"_s,
                                       u"Thursday"_s, u"Friday"_s, u"Saturday"_s};
    return formats;
}

LocaleFormats LocaleFormats::fromLocale(const QLocale& locale) {
    LocaleFormats formats = defaults();
    formats.decimalSeparator = FirstCharacter(locale.decimalPoint(), formats.decimalSeparator);
    ReadDateAndTime(locale, formats);
    ReadNames(locale, formats);
    return formats;
}

LocaleFormats SystemLocaleFormats() {
    return LocaleFormats::fromLocale(RegionalSettings());
}

} // namespace packetsim
