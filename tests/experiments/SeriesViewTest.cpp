// What a series shows, one code for the window and the batch: the title of a
// complete and of a cancelled series, the legend cut to the values, the
// values a histogram counts, and the table's cells under their points.

#include "experiments/SeriesView.h"

#include "experiments/Figures.h"
#include "experiments/SeriesReport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace packetsim::test {
namespace {

constexpr std::size_t CapacityP = static_cast<std::size_t>(Field::EP);
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

const SweepAxis Capacities{QStringLiteral("capacityP"), {"5", "10"}};
const SweepAxis Packets{QStringLiteral("packets"), {"200", "400"}};
const SweepAxis Failures{QStringLiteral("failures"), {"off", "on"}};

// A series over the axes whose point p finished `finished[p]` runs, run k of
// every figure worth p + k; `planned` runs in all.
SeriesView MakeView(const std::vector<SweepAxis>& axes, const std::vector<std::uint64_t>& finished,
                    std::uint64_t runsPerPoint, std::uint64_t planned) {
    std::vector<std::size_t> parameters;
    for (const SweepAxis& axis : axes) {
        parameters.push_back(ParameterOfOption(axis.name).value_or(FailuresParameter));
    }
    SeriesRuns runs;
    runs.points = GridPoints({ModelParameters::defaults(), {}, {}}, SweepGrid(axes), parameters);
    for (PointSetting& point : runs.points) {
        point.values[CapacityP] = point.parameters.texts[CapacityP].toDouble();
    }
    runs.runsPerPoint = runsPerPoint;
    runs.seed = 7;
    runs.formats.decimalSeparator = u',';
    SeriesResult result;
    for (std::size_t point = 0; point < runs.points.size(); ++point) {
        BatchSummary summary;
        for (std::uint64_t k = 0; k < finished.at(point); ++k) {
            summary.add(true, std::vector<double>(Figures().size(), static_cast<double>(point + k)));
            ++result.runsDone;
        }
        result.points.push_back(summary);
    }
    result.runsPlanned = planned;
    return SeriesView(axes, runs, result);
}

TEST(SeriesView, TitlesACompleteAndACancelledSeries) {
    const struct {
        const char* name;
        std::vector<std::uint64_t> finished;
        const char* title;
    } cases[] = {
        {"complete", {4, 4}, "Серия прогонов: 4 прогонов в точке"},
        // A cancel leaves whole points, then part of one, then none.
        {"cancelled in the second point", {4, 1}, "Серия прервана: 5 из 8 прогонов, в точке от 1 до 4"},
        {"cancelled after the first point", {4, 0}, "Серия прервана: 4 из 8 прогонов, в точке от 0 до 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SeriesView view = MakeView({Capacities}, c.finished, 4, 8);
        EXPECT_EQ(view.title(), QString::fromUtf8(c.title));
        // The chart and the report say the same of it.
        const ParameterChartData chart = view.meansChart(static_cast<std::size_t>(FigureIndex("meanQueueA")));
        EXPECT_TRUE(chart.title.startsWith(view.title() + QStringLiteral("; "))) << chart.title.toStdString();
        EXPECT_TRUE(chart.title.endsWith(QStringLiteral("seed 7"))) << chart.title.toStdString();
        EXPECT_EQ(SeriesReportLines(view).front().endsWith(QStringLiteral(" (прервана)")),
                  !view.result().complete());
    }
}

// The legend gives the values, the title the parameter they are of; the
// states of the check box are named «нет» and «есть», in that order.
TEST(SeriesView, CutsTheLegendToTheValuesOfTheSecondParameter) {
    const struct {
        const char* name;
        SweepAxis lines;
        QStringList legend;
        const char* parameter;
    } cases[] = {
        {"numbers", Packets, {"200", "400"}, "Пакетов всего"},
        {"states", Failures, {"нет", "есть"}, "Сбои"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SeriesView view = MakeView({Capacities, c.lines}, {2, 2, 2, 2}, 2, 8);
        const ParameterChartData data = view.meansChart(0);
        QStringList legend;
        for (const ParameterLine& line : data.lines) {
            legend.append(line.name);
        }
        EXPECT_EQ(legend, c.legend);
        EXPECT_TRUE(data.title.endsWith(QStringLiteral("; линии — ") + QString::fromUtf8(c.parameter)))
            << data.title.toStdString();
        EXPECT_EQ(data.xTitle, QStringLiteral("Ёмкость P"));
        EXPECT_TRUE(data.yFromZero) << "a figure of a run cannot be negative";
    }
    // One line: nothing to cut, no legend line in the title.
    const ParameterChartData single = MakeView({Capacities}, {2, 2}, 2, 4).meansChart(0);
    ASSERT_EQ(single.lines.size(), 1u);
    EXPECT_FALSE(single.title.contains(QStringLiteral("линии")));
}

TEST(SeriesView, HistogramCountsTheRunsThatHaveTheFigure) {
    const auto queue = static_cast<std::size_t>(FigureIndex("meanQueueA"));
    std::vector<double> withFigure(Figures().size(), 3.5);
    std::vector<double> without = withFigure;
    without[queue] = NaN;
    const std::vector<double> failed(Figures().size(), NaN); // a run that stopped with an error
    const PointRuns runs{withFigure, without, failed, withFigure};
    EXPECT_EQ(HistogramValues(runs, queue), (std::vector<double>{3.5, 3.5}));
    EXPECT_EQ(HistogramValues(runs, 0).size(), 3u);

    const SeriesView view = MakeView({Capacities}, {3, 3}, 3, 6);
    const HistogramChartData data = view.histogram(queue, 1, {1, 2, 3});
    EXPECT_EQ(data.values, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(data.xTitle, FigureLabel("meanQueueA"));
    EXPECT_EQ(data.yTitle, QStringLiteral("число прогонов"));
    ASSERT_TRUE(data.marks.has_value());
    EXPECT_DOUBLE_EQ(data.marks->mean, 2.0); // point 1's runs: 1, 2, 3
    EXPECT_TRUE(data.title.startsWith(FigureLabel("meanQueueA") + QStringLiteral(" по 3 прогонам: ")))
        << data.title.toStdString();
    EXPECT_TRUE(data.title.endsWith(QStringLiteral("\nЁмкость P = 10"))) << data.title.toStdString();
}

TEST(SeriesView, TableCellsAreHeadedByTheirPoints) {
    const SeriesView view = MakeView({Capacities}, {3, 3}, 3, 6);
    const SeriesTableCells plain = view.cells({});
    ASSERT_EQ(plain.columns.size(), 2u);
    EXPECT_EQ(plain.columnHeaders, QStringList({"Ёмкость P = 5\n3 прог.", "Ёмкость P = 10\n3 прог."}));
    ASSERT_EQ(plain.rowHeaders.size(), static_cast<qsizetype>(Figures().size()));
    EXPECT_EQ(plain.rowHeaders.front(), FigureLabel(Figures().front().name));
    const FigureSummary first = view.result().points[1].figures()[0];
    EXPECT_EQ(plain.columns[1][0],
              MeanAndInterval(first, u',') + QStringLiteral("  ") + SpreadText(first, u','));

    const std::vector<FigureSummary> differences(Figures().size(), first);
    const SeriesTableCells paired = view.cells(differences);
    ASSERT_EQ(paired.columns.size(), 3u);
    EXPECT_EQ(paired.columnHeaders[2],
              QStringLiteral("Разность (парная):\nЁмкость P = 10\nминус Ёмкость P = 5"));
    EXPECT_FALSE(paired.columnTips[2].isEmpty());
    EXPECT_EQ(paired.columns[2][0], MeanAndInterval(first, u','));

    // The report and its document head the columns the same way.
    const QStringList report = SeriesReportLines(view, differences);
    const QString heading = report.filter(QStringLiteral("Ёмкость P = 10  ")).value(0);
    EXPECT_TRUE(heading.contains(QStringLiteral("Ёмкость P = 5  "))) << report.join(u'\n').toStdString();
    EXPECT_TRUE(heading.trimmed().endsWith(QStringLiteral("Разность"))) << heading.toStdString();
}

TEST(SeriesView, WorkersBesideTheWindowNeverWrap) {
    const struct {
        unsigned cores;
        unsigned jobs;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {16, 15}};
    for (const auto& c : cases) {
        EXPECT_EQ(JobsBeside(c.cores), c.jobs) << c.cores << " cores";
    }
}

} // namespace
} // namespace packetsim::test
