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

// The table of a series as the report box holds it: the heading lines above
// it, then its rows, cell by cell.
struct SeriesReportTable {
    // «Серия прогонов: 20 в точке, seed 7», a line per point with its runs,
    // and with `differences` a line saying what they are.
    QStringList heading;
    // The first row heads the columns: an empty corner, each point's values
    // («Ёмкость P = 5»), and «Разность» with `differences`. Then a row per
    // figure of Figures(): its wording, then its mean and interval at each
    // point (MeanAndInterval), then the difference.
    std::vector<QStringList> rows;
};

// With `differences` (one per figure, as PairedDifferences gives them for two
// points) their line and column too.
SeriesReportTable SeriesTable(const SeriesView& view, const std::vector<FigureSummary>& differences = {});

// The heading lines, then the table's rows as columns of fixed-width text:
// the names to the left, the numbers to the right.
QStringList SeriesReportLines(const SeriesView& view, const std::vector<FigureSummary>& differences = {});

} // namespace packetsim
