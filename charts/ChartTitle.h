#pragma once
// Chart and axis titles that wrap instead of being cut: a long title (a
// series' runs, its intervals and its seed) or a figure's long wording on a
// short axis stays whole in a narrow window.

#include <QString>

QT_BEGIN_NAMESPACE
class QAbstractAxis;
class QChart;
QT_END_NAMESPACE

namespace packetsim {

// Sets `title` (plain text; "\n" starts a new line) as the chart's title,
// each line broken between words where it is wider than the chart, again
// whenever the chart's size changes. A line breaks after a phrase (a word
// ending in ",", ";" or ":") where it can, so "СКО 7,7" stays together.
void SetWrappedTitle(QChart& chart, const QString& title);

// The title as given to SetWrappedTitle; the chart's own title for a chart
// whose title was set otherwise.
QString PlainTitle(const QChart& chart);

// Sets the axis' title, broken into lines as SetWrappedTitle does, to the
// length of the plot area along the axis. The axis is the chart's.
void SetWrappedAxisTitle(QChart& chart, QAbstractAxis& axis, const QString& title);

} // namespace packetsim
