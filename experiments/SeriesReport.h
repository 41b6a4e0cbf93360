#pragma once
// The window's words for a series' summaries: a figure's mean with half its
// 95 % interval, and the whole table as lines of the report box.

#include "experiments/IntervalEstimate.h"
#include "experiments/Series.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace packetsim {

class SeriesView;

// "13,4 ± 2,2": the mean to the place of the interval's half-width, which
// gets two significant digits; a mean without an interval in six significant
// digits; "—" for none.
QString MeanAndInterval(const FigureSummary& figure, QChar decimalSeparator);

// "СКО 3,1": the standard deviation of single runs in two significant
// digits; empty below two runs.
QString SpreadText(const FigureSummary& figure, QChar decimalSeparator);

// How many runs a series ran: "20 в точке"; until a precision "до ±2 %
// (вероятность подключ резерв., %): 57–340 в точке", the least and the most
// runs its points took.
QString SeriesRunsText(const SeriesRuns& runs, const SeriesResult& result);

// The precision a point reached and its runs: "±1,9 %, 340 прог.", and
// "(не достигнута)" where the point stopped at the most runs.
QString PointPrecisionText(const PointPrecision& precision, QChar decimalSeparator);

// A heading line, a line per point, then a column per point of every
// figure's mean and interval, headed with the point's values («Ёмкость P =
// 5»), in fixed-width text. With `differences` (one per figure, as
// PairedDifferences gives them for two points) a line saying what they are
// and a last column «Разность» of them.
QStringList SeriesReportLines(const SeriesView& view, const std::vector<FigureSummary>& differences = {});

} // namespace packetsim
