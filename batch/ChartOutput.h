#pragma once
// The charts of --chart: each figure against the varied parameter, or its
// histogram over the runs when nothing is varied, drawn from the series'
// own view, as the window draws them.

#include "batch/BatchOptions.h"
#include "experiments/RunResult.h"
#include "experiments/SeriesView.h"
#include "text/LocaleFormats.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace packetsim {

// The charted figures of every finished run, kept only for histograms.
class ChartRuns {
  public:
    ChartRuns() = default;
    ChartRuns(const QStringList& figures, bool keep);
    void add(const RunResult& result);
    // Indexed like the figures given.
    const std::vector<std::vector<double>>& values() const { return values_; }

  private:
    std::vector<std::size_t> figures_;
    std::vector<std::vector<double>> values_;
};

// Draws the charts of the options into their chart file, the axes' numbers
// in the formats' decimal separator. Returns an empty text, or what went wrong.
QString DrawChart(const BatchOptions& options, const SeriesView& view, const ChartRuns& runs,
                  const LocaleFormats& formats);

} // namespace packetsim
