#pragma once
// The per-point summary table of a series, the one layout the window's CSV
// and the batch runner's summary share: every parameter, then per figure its
// mean, sd, ci95low, ci95high and n, then runs, failed and interrupted.

#include "experiments/PointSetting.h"
#include "experiments/PrecisionRule.h"
#include "experiments/SummaryStatistics.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace packetsim {

struct SeriesResult;

// One point's row of the summary table.
struct SummaryRow {
    std::vector<std::string> cells; // indexed like ParameterColumns()
    QString label;                  // the varied parameters, for the text format
    BatchSummary summary;
    std::optional<PointPrecision> precision; // a series run until a precision: where the point stopped
};

struct SummaryTable {
    std::vector<SummaryRow> rows;
    bool interrupted = false; // the series was stopped before all its runs
};

// The table of a series' points and their summaries.
SummaryTable MakeSummaryTable(const std::vector<PointSetting>& points, const SeriesResult& result);

// The header of the table: the parameters, then per figure its mean, sd,
// ci95low, ci95high and n, then runs, failed and interrupted.
std::vector<std::string> SummaryColumns();
// The values of one row, in the order of SummaryColumns(); numbers as the
// tables write them, empty for none.
std::vector<std::string> SummaryCells(const SummaryRow& row, bool interrupted);
// The table as CSV: the header, then a line a point.
std::string SummaryCsv(const SummaryTable& table);

} // namespace packetsim
