#include "batch/ChartOutput.h"

#include "charts/ChartFile.h"
#include "charts/HistogramChart.h"
#include "charts/ParameterChart.h"
#include "experiments/Figures.h"
#include "experiments/PairedDifference.h"

#include <QChart>

namespace packetsim {

ChartRuns::ChartRuns(const QStringList& figures, bool keep) {
    if (!keep) {
        return;
    }
    for (const QString& name : figures) {
        figures_.push_back(static_cast<std::size_t>(FigureIndex(name.toStdString())));
    }
    values_.resize(figures_.size());
}

void ChartRuns::add(const RunResult& result) {
    if (figures_.empty()) {
        return;
    }
    // The values a histogram counts, by the window's rule.
    const PointRuns run{RunFigureValues(result)};
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        for (const double value : HistogramValues(run, figures_[i])) {
            values_[i].push_back(value);
        }
    }
}

QString DrawChart(const BatchOptions& options, const SeriesView& view, const ChartRuns& runs,
                  const LocaleFormats& formats) {
    std::vector<std::unique_ptr<QChart>> charts;
    for (qsizetype i = 0; i < options.chartFigures.size(); ++i) {
        const auto figure = static_cast<std::size_t>(FigureIndex(options.chartFigures[i].toStdString()));
        if (options.vary.empty()) {
            charts.emplace_back(MakeHistogramChart(
                view.histogram(figure, 0, runs.values()[static_cast<std::size_t>(i)]), formats));
        } else {
            charts.emplace_back(MakeParameterChart(
                view.meansChart(figure, options.theory ? WithTheory::Yes : WithTheory::No), formats));
        }
    }
    return SaveCharts(std::move(charts), options.chartFile);
}

} // namespace packetsim
