#pragma once
// A figure against a parameter: one line of means per value of a second
// parameter, each mean with the whisker of its 95 % confidence interval.

#include <QString>

#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace packetsim {

struct ParameterPoint {
    double x = 0;
    double mean = 0;
    double low = 0; // the interval's ends; equal to the mean when there is none
    double high = 0;
};

struct ParameterLine {
    QString name; // the legend's text; empty for a chart of one line
    std::vector<ParameterPoint> points;
};

struct ParameterChartData {
    QString title;
    QString xTitle; // the parameter's field label
    QString yTitle; // the figure's wording in the report
    std::vector<ParameterLine> lines;
};

// A new chart; the caller owns it.
QChart* MakeParameterChart(const ParameterChartData& data);

} // namespace packetsim
