#include "experiments/SeriesChart.h"

#include "experiments/Figures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

namespace packetsim {

namespace {

bool SamePoints(const std::vector<ParameterPoint>& a, const std::vector<ParameterPoint>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const ParameterPoint& p, const ParameterPoint& q) { return p.x == q.x && p.mean == q.mean; });
}

} // namespace

ParameterChartData SeriesChartData(const std::vector<SweepAxis>& axes,
                                   const std::vector<PointSetting>& points, const SummaryTable& table,
                                   int figure) {
    const SweepGrid grid(axes);
    std::vector<std::size_t> parameters;
    parameters.reserve(axes.size());
    for (const SweepAxis& axis : axes) {
        parameters.push_back(ParameterOfOption(axis.name).value_or(FailuresParameter));
    }
    const std::size_t xAxis = parameters[0] == FailuresParameter && axes.size() > 1 ? 1 : 0;
    const std::size_t lineAxis = 1 - xAxis;
    ParameterChartData data;
    data.xTitle = ParameterCaption(parameters[xAxis]);
    data.yTitle = FigureLabel(Figures().at(static_cast<std::size_t>(figure)).name);
    if (parameters[xAxis] == FailuresParameter) {
        data.xCategories = {{0, ValueCaption(FailuresParameter, QStringLiteral("off"))},
                            {1, ValueCaption(FailuresParameter, QStringLiteral("on"))}};
    }
    std::map<std::size_t, ParameterLine> lines;
    for (std::size_t point = 0; point < table.rows.size(); ++point) {
        const std::size_t line = axes.size() > 1 ? grid.coordinates(point)[lineAxis] : 0;
        if (axes.size() > 1 && lines[line].name.isEmpty()) {
            lines[line].name = ParameterCaption(parameters[lineAxis]) + QStringLiteral(" = ") +
                               ValueCaption(parameters[lineAxis], grid.value(point, lineAxis));
        }
        const FigureSummary summary =
            table.rows[point].summary.figures().at(static_cast<std::size_t>(figure));
        if (std::isnan(summary.mean)) {
            continue;
        }
        ParameterPoint p{points[point].value(parameters[xAxis]), summary.mean, summary.mean, summary.mean};
        if (summary.ci95) {
            p.low = summary.ci95->first;
            p.high = summary.ci95->second;
        }
        lines[line].points.push_back(p);
    }
    // The theory's curve beside each line of means, where the table has it.
    std::map<std::size_t, ParameterLine> theory;
    if (!table.theory.empty()) {
        for (std::size_t point = 0; point < table.rows.size(); ++point) {
            const std::size_t line = axes.size() > 1 ? grid.coordinates(point)[lineAxis] : 0;
            for (const TheoryCell& cell : table.theory.at(point)) {
                if (cell.figure == static_cast<std::size_t>(figure) && cell.value) {
                    const double x = points[point].value(parameters[xAxis]);
                    theory[line].points.push_back({x, *cell.value, *cell.value, *cell.value});
                }
            }
        }
    }
    std::map<std::size_t, std::size_t> colours;
    for (auto& [index, line] : lines) {
        colours[index] = data.lines.size();
        data.lines.push_back(std::move(line));
    }
    const bool single = data.lines.size() == 1;
    for (auto& [index, line] : theory) {
        const auto found = colours.find(index);
        if (found == colours.end()) {
            continue; // no simulated mean to stand beside
        }
        const ParameterLine& means = data.lines[found->second];
        line.kind = ParameterLineKind::Theory;
        line.colour = data.lines.size();
        line.name =
            means.name.isEmpty() ? QStringLiteral("теория") : means.name + QStringLiteral(" (теория)");
        data.lines.push_back(std::move(line));
    }
    // The theory's steady state does not depend on a run's length: curves
    // that coincide are drawn once.
    const auto theoryBegin = data.lines.begin() + static_cast<std::ptrdiff_t>(colours.size());
    if (std::distance(theoryBegin, data.lines.end()) > 1 &&
        std::all_of(theoryBegin, data.lines.end(), [&theoryBegin](const ParameterLine& line) {
            return SamePoints(line.points, theoryBegin->points);
        })) {
        data.lines.erase(theoryBegin + 1, data.lines.end());
        theoryBegin->name = QStringLiteral("теория");
    }
    if (single && data.lines.size() > 1) {
        data.lines.front().name = QStringLiteral("моделирование");
    }
    // Every figure of a run is a count, a time, a length or a share.
    data.yFromZero = true;
    return data;
}

std::optional<HistogramMarks> MeanMarks(const FigureSummary& summary) {
    if (std::isnan(summary.mean)) {
        return std::nullopt;
    }
    return HistogramMarks{summary.mean, summary.ci95};
}

} // namespace packetsim
