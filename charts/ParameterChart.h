#pragma once
// A figure against a parameter: one line of means per value of a second
// parameter, each mean with the whisker of its 95 % confidence interval, and
// the theory's dashed curves beside them. The data come from experiments/SeriesChart.

#include "experiments/SeriesChart.h"
#include "text/LocaleFormats.h"

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace packetsim {

// A new chart, its axes' numbers in the formats' decimal separator; the
// caller owns it.
QChart* MakeParameterChart(const ParameterChartData& data, const LocaleFormats& formats);

} // namespace packetsim
