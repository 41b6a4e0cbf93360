#pragma once
// The per-point summary table of a series, the one layout the window's CSV
// and the batch runner's summary share: every parameter, then per figure its
// mean, sd, ci95low, ci95high and n, then runs, failed, interrupted and the
// seed of the series.

#include "experiments/PointSetting.h"
#include "experiments/PrecisionRule.h"
#include "experiments/SummaryStatistics.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace packetsim {

struct SeriesResult;

// The theory's figure beside a run figure of a point (experiments/SeriesTheory).
struct TheoryCell {
    std::size_t figure = 0;      // index in Figures()
    std::optional<double> value; // none where the theory gives none
    std::string kind;            // "exact", "approximate" or "simulationOnly"
};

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
    // Run k of every point was seeded seed + k; none where the table was
    // put together from files that do not say it.
    std::optional<std::uint64_t> seed;
    // Per row, the theory beside the figures it speaks of (--theory, the
    // window); empty when the table leaves the theory out.
    std::vector<std::vector<TheoryCell>> theory;
};

// The table of a series' points and their summaries; with `theory`, the
// theory's figures at each point's parameters beside them.
SummaryTable MakeSummaryTable(const std::vector<PointSetting>& points, const SeriesResult& result,
                              std::uint64_t seed, bool theory = false);

// The header of the table: the parameters, then per figure its mean, sd,
// ci95low, ci95high and n, then runs, failed, interrupted and seed: a
// column of its own, so that pandas and R read the file without options.
std::vector<std::string> SummaryColumns();
// The same for a table; one with the theory has FIGURE.theory and
// FIGURE.theoryKind after FIGURE.n of each figure the theory speaks of.
std::vector<std::string> SummaryColumns(const SummaryTable& table);
// The values of row `row`, in the order of SummaryColumns(table); numbers as
// the tables write them, empty for none.
std::vector<std::string> SummaryCells(const SummaryTable& table, std::size_t row);
// The table as CSV: the header, then a line a point.
std::string SummaryCsv(const SummaryTable& table);

} // namespace packetsim
