#pragma once
// What a chart of a figure against a varied parameter shows, as plain data:
// charts/ParameterChart draws it, to a view or a file.

#include "experiments/IntervalEstimate.h"
#include "experiments/PointSetting.h"
#include "experiments/SummaryTable.h"
#include "experiments/SweepAxis.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace packetsim {

struct ParameterPoint {
    double x = 0;
    double mean = 0;
    double low = 0; // the interval's ends; equal to the mean when there is none
    double high = 0;
};

// The simulated means with their intervals, or the theory's curve beside
// them: dashed, without whiskers, in a colour of its own.
enum class ParameterLineKind { Means, Theory };

struct ParameterLine {
    QString name; // the legend's text; empty for a chart of one line
    std::vector<ParameterPoint> points;
    ParameterLineKind kind = ParameterLineKind::Means;
    // A theory curve's place in the palette, after the lines of means (which
    // take theirs by their index), so that no curve shares a colour.
    std::size_t colour = 0;
};

struct ParameterChartData {
    QString title;
    QString xTitle; // the parameter's caption
    QString yTitle; // the figure's wording in the report
    std::vector<ParameterLine> lines;
    // The x values by name, for a parameter of states rather than numbers
    // (the failures check box: 0 «нет», 1 «есть»); empty for a number axis.
    std::vector<std::pair<double, QString>> xCategories;
    // A figure that cannot be negative has its value axis from 0, so that a
    // small change does not look steep.
    bool yFromZero = false;
};

// A figure (by its index in Figures()) over the points of a sweep: x is the
// first varied number (the check box only when nothing else is varied), a
// line per value of the other varied parameter, each point the figure's mean
// with its 95 % interval. A point without a mean is left out. The check box
// as x names its two states. The title is left to the caller. A table with
// the theory adds, after the lines of means, the theory's curve beside each
// where it gives values; a lone line of means is then named «моделирование».
ParameterChartData SeriesChartData(const std::vector<SweepAxis>& axes,
                                   const std::vector<PointSetting>& points, const SummaryTable& table,
                                   int figure);

// The mean of the values and its 95 % interval, drawn over the bars, so that
// the spread of single runs stands beside the precision of their mean.
struct HistogramMarks {
    double mean = 0;
    std::optional<std::pair<double, double>> interval;
};

// The marks of a figure's summary; none without a mean.
std::optional<HistogramMarks> MeanMarks(const FigureSummary& summary);

// What the histogram of a figure over the runs of one point shows, as plain
// data: charts/HistogramChart draws it.
struct HistogramChartData {
    QString title;
    QString xTitle; // the figure's wording in the report
    QString yTitle; // what the bars count
    std::vector<double> values;
    std::optional<HistogramMarks> marks;
};

} // namespace packetsim
