#pragma once
// A chart's title that wraps to the chart's width instead of being cut: a
// long title (a series' runs, its intervals and its seed) stays whole in a
// narrow window.

#include <QString>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace packetsim {

// Sets `title` (plain text; "\n" starts a new line) as the chart's title,
// each line broken between words where it is wider than the chart, again
// whenever the chart's size changes.
void SetWrappedTitle(QChart& chart, const QString& title);

// The title as given to SetWrappedTitle, lines joined by "\n"; the chart's
// own title for a chart whose title was set otherwise.
QString PlainTitle(const QChart& chart);

} // namespace packetsim
