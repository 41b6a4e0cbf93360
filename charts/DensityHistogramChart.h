#pragma once
// A histogram of samples scaled as a density, with a distribution's density
// drawn over it: does the run's sample follow the law it was drawn from?

#include "text/LocaleFormats.h"

#include <QChart>
#include <QString>

#include <functional>
#include <span>

namespace packetsim {

struct DensityCurve {
    QString label;                       // the legend's name of the law
    QString formula;                     // the law written out under the title; empty when the label says it
    std::function<double(double)> value; // the density at x
    double from = 0;                     // drawn over [from, to] and the bars
    double to = 0;
};

class DensityHistogramChart : public QChart {
  public:
    // The axes' numbers in the formats' decimal separator.
    DensityHistogramChart(const QString& title, std::span<const double> samples, const DensityCurve& curve,
                          const LocaleFormats& formats);
};

} // namespace packetsim
