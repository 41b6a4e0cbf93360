#include "experiments/SeriesView.h"

#include "experiments/Figures.h"
#include "experiments/RunStore.h"
#include "experiments/SeriesReport.h"
#include "experiments/TheoryNote.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace packetsim {

std::vector<double> HistogramValues(const PointRuns& runs, std::size_t figure) {
    std::vector<double> values;
    values.reserve(runs.size());
    for (const auto& run : runs) {
        // A run without the figure has no bar to go in.
        if (figure < run.size() && !std::isnan(run[figure])) {
            values.push_back(run[figure]);
        }
    }
    return values;
}

SeriesView::SeriesView(std::vector<SweepAxis> axes, SeriesRuns runs, SeriesResult result)
    : axes_(std::move(axes)), runs_(std::move(runs)), result_(std::move(result)) {}

SummaryTable SeriesView::table(WithTheory theory) const {
    return MakeSummaryTable(runs_.points, result_, runs_.seed, theory == WithTheory::Yes);
}

QString SeriesView::title() const {
    if (result_.complete()) {
        return QStringLiteral("Серия прогонов: %1 прогонов в точке")
            .arg(SeriesRunsText(runs_, result_).remove(QStringLiteral(" в точке")));
    }
    // A cancel leaves a prefix of the series: whole points, then part of one,
    // then points with no run at all.
    std::uint64_t fewest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t most = 0;
    for (const BatchSummary& point : result_.points) {
        fewest = std::min<std::uint64_t>(fewest, point.finished());
        most = std::max<std::uint64_t>(most, point.finished());
    }
    fewest = std::min(fewest, most);
    const QString perPoint =
        fewest == most ? QString::number(most) : QStringLiteral("от %1 до %2").arg(fewest).arg(most);
    return QStringLiteral("Серия прервана: %1 из %2 прогонов, в точке %3")
        .arg(result_.runsDone)
        .arg(result_.runsPlanned)
        .arg(perPoint);
}

QString SeriesView::pointCaption(std::size_t point) const {
    return PointCaption(axes_, point);
}

QStringList SeriesView::viewNames() const {
    QStringList names{QStringLiteral("средние по точкам")};
    for (std::size_t point = 0; point < result_.points.size(); ++point) {
        names.append(QStringLiteral("гистограмма по прогонам: ") + pointCaption(point));
    }
    return names;
}

SeriesTableCells SeriesView::cells(const std::vector<FigureSummary>& differences, WithTheory theory) const {
    const QChar separator = runs_.formats.decimalSeparator;
    const SummaryTable summary = table(theory);
    // With the theory, a row of it under each figure it speaks of.
    std::vector<bool> spoken(Figures().size(), false);
    if (theory == WithTheory::Yes) {
        for (const std::size_t figure : TheoryFigureIndexesOfTable(summary)) {
            spoken[figure] = true;
        }
    }
    SeriesTableCells cells;
    for (std::size_t figure = 0; figure < Figures().size(); ++figure) {
        cells.rowHeaders.append(FigureLabel(Figures()[figure].name));
        if (spoken[figure]) {
            cells.rowHeaders.append(QStringLiteral("теория: ") + FigureLabel(Figures()[figure].name));
        }
    }
    for (std::size_t point = 0; point < result_.points.size(); ++point) {
        cells.columnHeaders.append(pointCaption(point).replace(QStringLiteral(", "), QStringLiteral("\n")) +
                                   QStringLiteral("\n") +
                                   (point < result_.precision.size()
                                        ? PointPrecisionText(result_.precision[point], separator)
                                        : QStringLiteral("%1 прог.").arg(result_.points[point].finished())));
        cells.columnTips.append(QString());
        const auto figures = result_.points[point].figures();
        QStringList column;
        for (std::size_t figure = 0; figure < figures.size(); ++figure) {
            column.append(MeanAndInterval(figures[figure], separator) + QStringLiteral("  ") +
                          SpreadText(figures[figure], separator));
            if (figure < spoken.size() && spoken[figure]) {
                column.append(
                    TheoryCellText(TheoryCellOf(summary, point, figure), figures[figure], separator));
            }
        }
        cells.columns.push_back(column);
    }
    // Two points compared: the differences run by run, so that the interval
    // is that of the difference itself (the runs share their streams).
    if (!differences.empty() && result_.points.size() == 2) {
        cells.columnHeaders.append(
            QStringLiteral("Разность (парная):\n%1\nминус %2").arg(pointCaption(1), pointCaption(0)));
        cells.columnTips.append(QStringLiteral("Прогон k обеих точек идёт на одном потоке (seed + k): ± — "
                                               "половина 95 % интервала разностей прогон за прогоном"));
        QStringList column;
        for (std::size_t figure = 0; figure < differences.size(); ++figure) {
            column.append(MeanAndInterval(differences[figure], separator));
            if (figure < spoken.size() && spoken[figure]) {
                column.append(QString());
            }
        }
        cells.columns.push_back(column);
    }
    return cells;
}

ParameterChartData SeriesView::meansChart(std::size_t figure, WithTheory theory) const {
    ParameterChartData data = SeriesChartData(axes_, runs_.points, table(theory), static_cast<int>(figure));
    data.title = title() + QStringLiteral("; отрезки: 95 % интервал среднего; seed %1").arg(runs_.seed);
    // Lines named "Пакетов всего = 200", "… = 400" are cut to the same
    // text where the legend is narrow: the legend gives the values, the
    // title the parameter they are of.
    if (data.lines.size() > 1) {
        const QString first = data.lines.front().name;
        const QString common = first.left(first.indexOf(QStringLiteral(" = ")));
        const QString prefix = common + QStringLiteral(" = ");
        // A theory curve drawn once for all lines is named «теория» alone.
        if (!common.isEmpty() &&
            std::all_of(data.lines.begin(), data.lines.end(), [&prefix](const auto& line) {
                return line.kind == ParameterLineKind::Theory || line.name.startsWith(prefix);
            })) {
            for (auto& line : data.lines) {
                if (line.name.startsWith(prefix)) {
                    line.name.remove(0, prefix.size());
                }
            }
            data.title += QStringLiteral("; линии — %1").arg(common);
        }
    }
    return data;
}

QString SeriesView::theoryNote() const {
    QStringList captions;
    for (std::size_t point = 0; point < result_.points.size(); ++point) {
        captions.append(pointCaption(point));
    }
    return TheoryNote(table(WithTheory::Yes), captions);
}

HistogramChartData SeriesView::histogram(std::size_t figure, std::size_t point,
                                         std::vector<double> values) const {
    const QChar separator = runs_.formats.decimalSeparator;
    HistogramChartData data;
    data.xTitle = FigureLabel(Figures().at(figure).name);
    data.yTitle = QStringLiteral("число прогонов");
    data.values = std::move(values);
    const FigureSummary summary = result_.points.at(point).figures().at(figure);
    data.marks = MeanMarks(summary);
    data.title = QStringLiteral("%1 по %2 прогонам: %3, %4")
                     .arg(data.xTitle)
                     .arg(summary.count)
                     .arg(MeanAndInterval(summary, separator), SpreadText(summary, separator));
    if (result_.points.size() > 1) {
        data.title += QStringLiteral("\n") + pointCaption(point);
    }
    return data;
}

HistogramChartData SeriesView::histogram(std::size_t figure, std::size_t point, const RunStore& runs) const {
    std::vector<double> values = runs.figureValues(point, figure);
    values.erase(std::remove_if(values.begin(), values.end(), [](double value) { return std::isnan(value); }),
                 values.end());
    HistogramChartData data = histogram(figure, point, std::move(values));
    if (const std::uint64_t step = SampleStep(runs.runs(point), MaxHistogramValues); step > 1) {
        data.title += QStringLiteral("\nна гистограмме каждый %1-й прогон").arg(step);
    }
    return data;
}

} // namespace packetsim
