#include "batch/ChartOutput.h"

#include "charts/ChartFile.h"
#include "charts/HistogramChart.h"
#include "charts/ParameterChart.h"
#include "experiments/Figures.h"
#include "experiments/SeriesChart.h"

#include <QChart>

#include <cmath>

namespace packetsim {

namespace {

QString RunsText(const BatchOptions& options) {
    if (options.precision) {
        return QStringLiteral("прогоны до ±%1 % (%2)")
            .arg(QString::number(100 * options.precision->relative, 'g', 3),
                 FigureLabel(Figures().at(options.precision->figure).name));
    }
    return QStringLiteral("%1 прогонов").arg(options.runs) +
           (options.points.size() > 1 ? QStringLiteral(" в каждой точке") : QString());
}

std::unique_ptr<QChart> FigureChart(const BatchOptions& options, const SummaryTable& table, int figure,
                                    const LocaleFormats& formats) {
    ParameterChartData data = SeriesChartData(options.vary, options.points, table, figure);
    data.title = data.yTitle + QStringLiteral(": среднее и 95 % интервал, ") + RunsText(options);
    return std::unique_ptr<QChart>(MakeParameterChart(data, formats));
}

} // namespace

ChartRuns::ChartRuns(const QStringList& figures, bool keep) {
    if (!keep) {
        return;
    }
    for (const QString& name : figures) {
        figures_.push_back(FigureIndex(name.toStdString()));
    }
    values_.resize(figures_.size());
}

void ChartRuns::add(const RunResult& result) {
    if (!result.finished()) {
        return;
    }
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        const double value = FigureReal(Figures()[static_cast<std::size_t>(figures_[i])].value(result));
        // A run without the figure has no bar to go in.
        if (!std::isnan(value)) {
            values_[i].push_back(value);
        }
    }
}

QString DrawChart(const BatchOptions& options, const SummaryTable& table, const ChartRuns& runs,
                  const LocaleFormats& formats) {
    std::vector<std::unique_ptr<QChart>> charts;
    for (qsizetype i = 0; i < options.chartFigures.size(); ++i) {
        const std::string name = options.chartFigures[i].toStdString();
        if (options.vary.empty()) {
            HistogramChartData data{FigureLabel(name) + QStringLiteral(": распределение, ") +
                                        RunsText(options),
                                    FigureLabel(name), QStringLiteral("число прогонов"),
                                    runs.values()[static_cast<std::size_t>(i)],
                                    table.rows.empty() ? std::nullopt
                                                       : MeanMarks(table.rows.front().summary.figures().at(
                                                             static_cast<std::size_t>(FigureIndex(name))))};
            charts.emplace_back(MakeHistogramChart(data, formats));
        } else {
            charts.push_back(FigureChart(options, table, FigureIndex(name), formats));
        }
    }
    return SaveCharts(std::move(charts), options.chartFile);
}

} // namespace packetsim
