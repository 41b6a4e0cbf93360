#pragma once
// The numbers on a chart's axes in the decimal separator of the formats
// passed in (the window's regional settings, the batch runner's "."), so
// that a chart's "0,04" reads like the table beside it.

#include "text/LocaleFormats.h"

#include <QLocale>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace packetsim {

// The label formats a localised axis understands: Qt Charts writes a
// localised label only for a format with a precision ("%.6g", "%.0f"); a
// "%g" or "%d" gives empty labels. "%.6g" writes what "%g" would.
inline constexpr const char* AxisNumberFormat = "%.6g";
inline constexpr const char* AxisWholeFormat = "%.0f";

// A locale whose decimal point is the formats' separator and which writes no
// group separator ("2500", as the tables do, not "2 500"). The C locale for
// "." and for a separator no locale has.
QLocale AxisLocale(const LocaleFormats& formats);

// The chart's axes write their numbers in AxisLocale(formats).
void UseAxisNumbers(QChart& chart, const LocaleFormats& formats);

} // namespace packetsim
