#pragma once
// Carries a locale's Qt date and time formats over into the settings of
// LocaleFormats: separators, the short date pattern and the long time pattern.

#include <QChar>
#include <QString>

namespace packetsim {

// The first separator character between the fields of a Qt date format
// (blanks and invisible format characters do not count); `fallback` when none.
QChar DateSeparatorOf(const QString& qtDateFormat, QChar fallback);
// A Qt date format in the pattern language of DateTimeText: d/m/y runs, "/"
// for the date separator, other literal text copied or quoted.
QString TranslateDatePattern(const QString& qtDateFormat, QChar dateSeparator);

// The character right after the hour field of a Qt time format; `fallback`
// when there is no hour field or a letter or blank follows it.
QChar TimeSeparatorOf(const QString& qtTimeFormat, QChar fallback);
// "h" or "hh" as the locale pads hours, ":mm:ss", and the AMPM marker in
// front or at the end for a 12-hour clock. Empty when the format has no hour.
QString BuildLongTimePattern(const QString& qtTimeFormat);

} // namespace packetsim
