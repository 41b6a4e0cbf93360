/*
 * Turns the outcome of a batch into one chart per requested figure and saves them together in the
 * chart file. With varied parameters a chart draws the per-point means and intervals of the
 * summary table; without them it is a histogram of the single values that ChartRuns collected
 * while the runs came in. ChartRuns therefore has to be built from the same figure list that
 * DrawChart reads, since both go by position.
 */
#include "batch/ChartOutput.h"

#include "charts/ChartFile.h"
#include "charts/HistogramChart.h"
#include "charts/ParameterChart.h"
#include "experiments/Figures.h"
#include "experiments/SweepGrid.h"

#include <QChart>

#include <map>

namespace packetsim {

namespace {

// The index in ParameterSpecs() of a varied parameter; ParameterCount for failures.
std::size_t ParameterOf(const SweepAxis& axis) {
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        if (axis.name == QLatin1String(ParameterSpecs()[i].option)) {
            return i;
        }
    }
    return ParameterCount;
}

QString ValueName(const SweepAxis& axis, const QString& value) {
    const std::size_t parameter = ParameterOf(axis);
    if (parameter == ParameterCount) {
        return value == QLatin1String("on") ? QStringLiteral("со сбоями") : QStringLiteral("без сбоев");
    }
    return QString::fromUtf8(ParameterSpecs()[parameter].windowLabel) + QStringLiteral(" = ") + value;
}

QString RunsText(const BatchOptions& options) {
    return QStringLiteral("%1 прогонов").arg(options.runs) +
           (options.points.size() > 1 ? QStringLiteral(" в каждой точке") : QString());
}

std::unique_ptr<QChart> FigureChart(const BatchOptions& options, const SummaryTable& table, int figure) {
    const SweepGrid grid(options.vary);
    // The x axis is the first numeric parameter; the other one, if any, draws a line per value.
    const std::size_t xAxis = ParameterOf(options.vary[0]) == ParameterCount ? 1 : 0;
    // If the first axis is failures, the x axis is vary[1], so failures must not be the only axis.
    // The expression 1 - xAxis below names the other axis, the one that gives the lines.
    const std::size_t parameter = ParameterOf(options.vary[xAxis]);
    const std::string name = Figures()[static_cast<std::size_t>(figure)].name;
    ParameterChartData data{FigureLabel(name) + QStringLiteral(": среднее и 95 % интервал, ") +
                                RunsText(options),
                            QString::fromUtf8(ParameterSpecs()[parameter].windowLabel),
                            FigureLabel(name),
                            {}};
    // Keyed by the value's index on the line axis, so the lines come out in the order of that
    // axis's values, whatever order the points arrive in. Varying failures on and off with three
    // numeric values gives two lines of three points.
    std::map<std::size_t, ParameterLine> lines;
    for (std::size_t point = 0; point < table.rows.size(); ++point) {
        const auto at = grid.coordinates(point);
        const std::size_t line = options.vary.size() > 1 ? at[1 - xAxis] : 0;
        if (!lines.count(line) && options.vary.size() > 1) {
            lines[line].name = ValueName(options.vary[1 - xAxis],
                                         options.vary[1 - xAxis].values[static_cast<qsizetype>(line)]);
        }
        const auto summary = table.rows[point].summary.figures()[static_cast<std::size_t>(figure)];
        // Without an interval both ends fall on the mean, so the point is drawn with no spread.
        const double low = summary.ci95 ? summary.ci95->first : summary.mean;
        const double high = summary.ci95 ? summary.ci95->second : summary.mean;
        lines[line].points.push_back({options.points[point].values[parameter], summary.mean, low, high});
    }
    for (auto& [index, line] : lines) {
        data.lines.push_back(std::move(line));
    }
    return std::unique_ptr<QChart>(MakeParameterChart(data));
}

} // namespace

ChartRuns::ChartRuns(const QStringList& figures, bool keep) {
    // With keep false both vectors stay empty, and add() stores nothing.
    if (!keep) {
        return;
    }
    for (const QString& name : figures) {
        figures_.push_back(FigureIndex(name.toStdString()));
    }
    values_.resize(figures_.size());
}

void ChartRuns::add(const RunResult& result) {
    // An unfinished run is left out of every figure, so the value lists stay equally long.
    if (!result.finished()) {
        return;
    }
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        values_[i].push_back(FigureReal(Figures()[static_cast<std::size_t>(figures_[i])].value(result)));
    }
}

QString DrawChart(const BatchOptions& options, const SummaryTable& table, const ChartRuns& runs) {
    std::vector<std::unique_ptr<QChart>> charts;
    for (qsizetype i = 0; i < options.chartFigures.size(); ++i) {
        const std::string name = options.chartFigures[i].toStdString();
        if (options.vary.empty()) {
            HistogramChartData data{FigureLabel(name) + QStringLiteral(": распределение, ") +
                                        RunsText(options),
                                    FigureLabel(name), QStringLiteral("число прогонов"),
                                    runs.values()[static_cast<std::size_t>(i)]};
            charts.emplace_back(MakeHistogramChart(data));
        } else {
            charts.push_back(FigureChart(options, table, FigureIndex(name)));
        }
    }
    return SaveCharts(std::move(charts), options.chartFile);
}

} // namespace packetsim
