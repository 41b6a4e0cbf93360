#pragma once
// What a series of runs shows, one code for the window and packetsim-batch:
// the title (of a cancelled series too), the table's cells with their
// headings, the chart of a figure over the points with its legend, and the
// histogram of a figure over the runs of one point.

#include "experiments/PairedDifference.h"
#include "experiments/Series.h"
#include "experiments/SeriesChart.h"
#include "experiments/SummaryTable.h"
#include "experiments/SweepAxis.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace packetsim {

class RunStore;

// Whether the theory stands beside the simulation: the window's always,
// packetsim-batch's with --theory.
enum class WithTheory : bool { No, Yes };

// The table as the window shows it: a row per figure, a column per point,
// then, with two points, the paired differences' column.
struct SeriesTableCells {
    QStringList rowHeaders;           // the figures' wording in the report (and the theory's rows)
    QStringList columnHeaders;        // «Ёмкость P = 5» and the runs, lines apart
    QStringList columnTips;           // per column; empty for none
    std::vector<QStringList> columns; // [column][row]: "13,4 ± 2,2  СКО 3,1"
};

// The values of a figure (by its index in Figures()) over a point's runs, as
// a histogram counts them: the runs without the figure are left out.
std::vector<double> HistogramValues(const PointRuns& runs, std::size_t figure);

class SeriesView {
  public:
    // `axes` as the runs were planned (SeriesPlan::sweepAxes(), --vary).
    SeriesView(std::vector<SweepAxis> axes, SeriesRuns runs, SeriesResult result);

    const SeriesRuns& runs() const { return runs_; }
    const SeriesResult& result() const { return result_; }
    const std::vector<SweepAxis>& axes() const { return axes_; }
    SummaryTable table(WithTheory theory = WithTheory::No) const;

    // "Серия прогонов: 20 прогонов в точке", or for a cancelled series
    // "Серия прервана: 57 из 100 прогонов, в точке от 11 до 12".
    QString title() const;
    // The varied values of a point, "Ёмкость P = 5, Сбои = нет".
    QString pointCaption(std::size_t point) const;
    // The chart's choices: the means over the points, then a histogram a point.
    QStringList viewNames() const;

    // `differences`: one per figure (PairedDifferences), or none. With the
    // theory, a row «теория: …» under each figure it speaks of: at each point
    // its value, kind and verdict (experiments/TheoryNote); the rows of the
    // figures are then no longer indexed like Figures().
    SeriesTableCells cells(const std::vector<FigureSummary>& differences,
                           WithTheory theory = WithTheory::No) const;
    // A figure's mean with its interval over the points: titled with the
    // series, a line per value of the second parameter, their legend cut to
    // the values when they share the parameter's name; with the theory, its
    // dashed curves beside them.
    ParameterChartData meansChart(std::size_t figure, WithTheory theory = WithTheory::No) const;
    // The one sentence on where the theory and the runs part, and why.
    QString theoryNote() const;
    // A figure over the runs of a point, its values as HistogramValues gives them.
    HistogramChartData histogram(std::size_t figure, std::size_t point, std::vector<double> values) const;
    // The same over the point's runs in `runs`; of a point past
    // MaxHistogramValues runs every k-th, and the title says which.
    HistogramChartData histogram(std::size_t figure, std::size_t point, const RunStore& runs) const;

  private:
    std::vector<SweepAxis> axes_;
    SeriesRuns runs_;
    SeriesResult result_;
};

} // namespace packetsim
