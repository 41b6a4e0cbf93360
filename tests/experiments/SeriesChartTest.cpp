// What a series' chart and tables show, for the window and the batch runner
// alike: which parameter is the x axis, how lines and their values are named,
// and the words of a mean with its interval.

#include "experiments/SeriesChart.h"

#include "experiments/Figures.h"
#include "experiments/SeriesReport.h"
#include "text/AppError.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace packetsim::test {
namespace {

constexpr std::size_t CapacityP = static_cast<std::size_t>(Field::EP);

// The points of the axes, each with its capacityP value, and a table in which
// the figure has the mean `mean(point)` over two runs, ± 1.
struct Sweep {
    std::vector<SweepAxis> axes;
    std::vector<PointSetting> points;
    SummaryTable table;
};

Sweep MakeSweep(std::vector<SweepAxis> axes, int figure, const std::function<double(std::size_t)>& mean) {
    Sweep sweep{axes, {}, {}};
    std::vector<std::size_t> parameters;
    for (const SweepAxis& axis : axes) {
        parameters.push_back(*ParameterOfOption(axis.name));
    }
    sweep.points = GridPoints({ModelParameters::defaults(), {}, {}}, SweepGrid(axes), parameters);
    for (std::size_t point = 0; point < sweep.points.size(); ++point) {
        PointSetting& setting = sweep.points[point];
        setting.values[CapacityP] = setting.parameters.texts[CapacityP].toDouble();
        SummaryRow row{setting.cells(), setting.label, BatchSummary(), std::nullopt};
        for (const double delta : {-1.0, 1.0}) {
            std::vector<double> figures(Figures().size(), 0.0);
            figures[static_cast<std::size_t>(figure)] = mean(point) + delta;
            row.summary.add(true, figures);
        }
        sweep.table.rows.push_back(std::move(row));
    }
    return sweep;
}

const SweepAxis Capacities{QStringLiteral("capacityP"), {"5", "10"}};
const SweepAxis Failures{QStringLiteral("failures"), {"on", "off"}};

TEST(SeriesChartData, FailuresMakeTheLinesAndTheFirstVariedNumberTheXAxis) {
    const int figure = FigureIndex("meanQueueA");
    // The failures axis first: the x axis is still the number.
    const Sweep sweep =
        MakeSweep({Failures, Capacities}, figure, [](std::size_t point) { return 10.0 * point; });
    const ParameterChartData data = SeriesChartData(sweep.axes, sweep.points, sweep.table, figure);
    EXPECT_EQ(data.xTitle, QStringLiteral("Ёмкость P"));
    EXPECT_EQ(data.yTitle, FigureLabel("meanQueueA"));
    ASSERT_EQ(data.lines.size(), 2u);
    EXPECT_EQ(data.lines[0].name, QStringLiteral("Сбои = есть"));
    EXPECT_EQ(data.lines[1].name, QStringLiteral("Сбои = нет"));
    ASSERT_EQ(data.lines[1].points.size(), 2u);
    const ParameterPoint& p = data.lines[1].points[1]; // failures off, capacityP 10: the grid's last point
    EXPECT_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.mean, 30);
    EXPECT_LT(p.low, 29); // Student's t with one degree of freedom: a wide interval around the mean
    EXPECT_GT(p.high, 31);
    EXPECT_DOUBLE_EQ(p.low + p.high, 60);
}

TEST(SeriesChartData, FailuresAloneAreTheXAxisAtOneAndZero) {
    const int figure = FigureIndex("modelTime");
    const Sweep sweep = MakeSweep({Failures}, figure, [](std::size_t point) { return 100.0 + point; });
    const ParameterChartData data = SeriesChartData(sweep.axes, sweep.points, sweep.table, figure);
    EXPECT_EQ(data.xTitle, QStringLiteral("Сбои"));
    ASSERT_EQ(data.lines.size(), 1u);
    EXPECT_TRUE(data.lines[0].name.isEmpty());
    ASSERT_EQ(data.lines[0].points.size(), 2u);
    EXPECT_EQ(data.lines[0].points[0].x, 1);
    EXPECT_EQ(data.lines[0].points[1].x, 0);
}

// The check box has states, not numbers: as x it is named by them, a
// number axis by nothing.
TEST(SeriesChartData, NamesTheStatesOfTheCheckBoxAsX) {
    using Categories = std::vector<std::pair<double, QString>>;
    const Categories failures{{0, QStringLiteral("нет")}, {1, QStringLiteral("есть")}};
    struct Case {
        const char* name;
        std::vector<SweepAxis> axes;
        Categories categories;
    };
    const Case cases[] = {
        {"the check box alone", {Failures}, failures},
        {"a number alone", {Capacities}, {}},
        {"the check box as the lines", {Failures, Capacities}, {}},
    };
    const int figure = FigureIndex("meanQueueA");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sweep sweep = MakeSweep(c.axes, figure, [](std::size_t point) { return 1.0 + point; });
        EXPECT_EQ(SeriesChartData(sweep.axes, sweep.points, sweep.table, figure).xCategories, c.categories);
    }
}

struct SpreadCase {
    const char* name;
    double std;
    const char* text;
};

class SpreadTextTest : public testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadTextTest, GivesTwoSignificantDigits) {
    FigureSummary figure;
    figure.std = GetParam().std;
    EXPECT_EQ(SpreadText(figure, u',').toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, SpreadTextTest,
                         testing::Values(SpreadCase{"Units", 3.14159, "СКО 3,1"},
                                         SpreadCase{"Tens", 12.6, "СКО 13"},
                                         SpreadCase{"Hundreds", 345.0, "СКО 345"},
                                         SpreadCase{"Small", 0.012345, "СКО 0,012"},
                                         SpreadCase{"None", 0.0, "СКО 0"},
                                         SpreadCase{"OneRun", std::numeric_limits<double>::quiet_NaN(), ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SeriesChartData, LeavesOutAPointWithoutAMean) {
    const int figure = FigureIndex("t6.mean");
    const Sweep sweep = MakeSweep({Capacities}, figure, [](std::size_t point) {
        return point == 0 ? std::numeric_limits<double>::quiet_NaN() : 14.0;
    });
    const ParameterChartData data = SeriesChartData(sweep.axes, sweep.points, sweep.table, figure);
    ASSERT_EQ(data.lines.size(), 1u);
    ASSERT_EQ(data.lines[0].points.size(), 1u);
    EXPECT_EQ(data.lines[0].points[0].x, 10);
}

struct IntervalCase {
    const char* name;
    double mean;
    std::optional<std::pair<double, double>> ci95;
    const char* text;
};

class MeanAndIntervalText : public testing::TestWithParam<IntervalCase> {};

TEST_P(MeanAndIntervalText, ToThePlaceOfTheIntervalsTwoDigits) {
    FigureSummary figure;
    figure.mean = GetParam().mean;
    figure.ci95 = GetParam().ci95;
    EXPECT_EQ(MeanAndInterval(figure, u',').toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeanAndIntervalText,
    testing::Values(IntervalCase{"TwoDigitsOfTheHalfWidth", 13.4123, std::pair{11.2, 15.6}, "13,4 ± 2,2"},
                    IntervalCase{"SmallHalfWidthGivesDecimals", 1234.5678, std::pair{1234.5555, 1234.5801},
                                 "1234,568 ± 0,012"},
                    IntervalCase{"WideIntervalRoundsTheMean", 1234.5678, std::pair{1000.0, 1469.1},
                                 "1235 ± 235"},
                    IntervalCase{"NoIntervalSixDigits", 2.0 / 3.0, std::nullopt, "0,666667"},
                    IntervalCase{"NoSpread", 7.0, std::pair{7.0, 7.0}, "7 ± 0"},
                    IntervalCase{"NoMean", std::numeric_limits<double>::quiet_NaN(), std::nullopt, "—"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadValues, ReadsEachTextByItsFieldsRules) {
    ModelParameters parameters = ModelParameters::defaults();
    parameters.texts[static_cast<std::size_t>(Field::T1)] = QStringLiteral("0,12");
    parameters.texts[CapacityP] = QStringLiteral("$10");
    const auto values = ReadValues(parameters, u',');
    EXPECT_DOUBLE_EQ(values[static_cast<std::size_t>(Field::T1)], 0.12);
    EXPECT_EQ(values[CapacityP], 16);
    parameters.texts[static_cast<std::size_t>(Field::T4)] = QStringLiteral("0.5");
    try {
        ReadValues(parameters, u',');
        FAIL() << "accepted";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FloatTextRejected);
        EXPECT_EQ(error.message(), QStringLiteral("'0.5' is not a valid floating point value"));
    }
}

TEST(PointSetting, CellsWriteCountsInDigitsAndTheCheckBoxAsAWord) {
    PointSetting point{ModelParameters::defaults(), {}, {}};
    point.values[static_cast<std::size_t>(Field::Paket)] = 1'000'000;
    point.values[static_cast<std::size_t>(Field::EA)] = -5; // a window's field may hold it
    point.values[static_cast<std::size_t>(Field::T1)] = 0.1;
    point.parameters.failures = false;
    const auto cells = point.cells();
    ASSERT_EQ(cells.size(), ParameterColumns().size());
    EXPECT_EQ(cells[static_cast<std::size_t>(Field::Paket)], "1000000");
    EXPECT_EQ(cells[static_cast<std::size_t>(Field::EA)], "-5");
    EXPECT_EQ(cells[static_cast<std::size_t>(Field::T1)], "0.1");
    EXPECT_EQ(cells.back(), "false");
    EXPECT_EQ(ParameterColumns().back(), "failures");
}

} // namespace
} // namespace packetsim::test
