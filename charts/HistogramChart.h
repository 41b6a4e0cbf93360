#pragma once
// The histogram of a figure over the runs of one point.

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

struct HistogramChartData {
    QString title;
    QString xTitle; // the figure's wording in the report
    QString yTitle; // what the bars count
    std::vector<double> values;
};

// A new chart; the caller owns it.
QChart* MakeHistogramChart(const HistogramChartData& data);

} // namespace packetsim
