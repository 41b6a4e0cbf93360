#pragma once
// The numbers behind a chart as text, for whoever cannot see the chart: a
// screen reader, or a reader who wants the values themselves.

#include <QString>

class QChart;
class QLocale;

namespace packetsim {

// The chart's title, then each named series with its values, one point per
// line: "x: y" for a line; "from – to: height" for each bar of a histogram
// drawn as an area. Series without a name (a mean's whiskers) are left out.
QString ChartNumbersText(const QChart& chart, const QLocale& locale);

} // namespace packetsim
