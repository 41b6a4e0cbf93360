#pragma once
// The user's regional text settings that number and date texts follow.

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace packetsim {

struct LocaleFormats {
    QChar decimalSeparator = u'.';
    QChar dateSeparator = u'/';
    QString shortDatePattern = QStringLiteral("m/d/yy");
    QChar timeSeparator = u':';
    QString longTimePattern = QStringLiteral("h:mm:ss AMPM");
    QString amDesignator = QStringLiteral("am");
    QString pmDesignator = QStringLiteral("pm");
    QStringList shortMonthNames; // 12, January first
    QStringList longMonthNames;  // 12
    QStringList shortDayNames;   // 7, Sunday first
    QStringList longDayNames;    // 7

    // The defaults used where a setting cannot be read ("Jan".."Dec", "Sun".."Sat", ...).
    static LocaleFormats defaults();
    // Built from a locale's settings; the short date pattern is translated into
    // the date pattern language of DateTimeText.
    static LocaleFormats fromLocale(const QLocale& locale);
};

// The user's settings as the system gives them now. Nothing keeps them: the
// window holds its own copy, read again when the system announces a change,
// and passes it to what writes its texts.
LocaleFormats SystemLocaleFormats();

} // namespace packetsim
