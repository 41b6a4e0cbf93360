#pragma once
// The histogram of a figure over the runs of one point.

#include "experiments/SeriesChart.h"
#include "text/LocaleFormats.h"

#include <QString>

#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace packetsim {

struct HistogramBins {
    double first = 0; // the lower edge of the first bin
    double width = 1;
    std::vector<std::size_t> counts;
};

// Equal bins over the finite values: about the square root of their number,
// 5 to 40 of them. One bin of width 1 around a single repeated value.
HistogramBins MakeBins(const std::vector<double>& values);

// The names of the marks' lines, in the legend.
inline const char* const MeanMarkName = "среднее";
inline const char* const IntervalMarkName = "95 % интервал среднего";

// A new chart, its axes' numbers in the formats' decimal separator; the
// caller owns it. Marks are vertical lines the bars' height: the mean solid,
// the interval's ends dashed, a line each.
QChart* MakeHistogramChart(const HistogramChartData& data, const LocaleFormats& formats);

} // namespace packetsim
