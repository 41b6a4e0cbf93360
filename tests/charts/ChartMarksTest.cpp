// What the charts draw beyond their data: the mean and interval marked over a
// histogram, and the states of a check box named on the x axis.

#include "ChartApplication.h"
#include "charts/HistogramChart.h"
#include "charts/ParameterChart.h"

#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace packetsim::test {
namespace {

class ChartTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureChartApplication(); }
};

QLineSeries* LineNamed(QChart& chart, const QString& name) {
    for (QAbstractSeries* series : chart.series()) {
        if (series->name() == name) {
            return qobject_cast<QLineSeries*>(series);
        }
    }
    return nullptr;
}

TEST_F(ChartTest, HistogramMarksTheMeanAndTheIntervalsEndsOverTheBars) {
    HistogramChartData data;
    data.values = {1, 2, 2, 3, 3, 3, 4, 4, 5};
    data.marks = HistogramMarks{3, std::pair{2.2, 3.8}};
    const std::unique_ptr<QChart> chart(MakeHistogramChart(data, LocaleFormats::defaults()));
    // The bars: the values' bins, as MakeBins counts them.
    auto* area = qobject_cast<QAreaSeries*>(chart->series().at(0));
    ASSERT_NE(area, nullptr);
    const HistogramBins bins = MakeBins(data.values);
    ASSERT_EQ(area->upperSeries()->count(), static_cast<int>(4 * bins.counts.size()));
    for (std::size_t i = 0; i < bins.counts.size(); ++i) {
        EXPECT_EQ(area->upperSeries()->at(static_cast<int>(4 * i + 1)).y(),
                  static_cast<double>(bins.counts[i]));
    }
    const double top = 3 * 1.1; // the tallest bar and some room
    QLineSeries* mean = LineNamed(*chart, QString::fromUtf8(MeanMarkName));
    ASSERT_NE(mean, nullptr);
    ASSERT_EQ(mean->count(), 2);
    EXPECT_EQ(mean->at(0), QPointF(3, 0));
    EXPECT_EQ(mean->at(1).x(), 3);
    EXPECT_GE(mean->at(1).y(), top);
    QList<qreal> ends;
    for (QAbstractSeries* series : chart->series()) {
        if (series->name() != QString::fromUtf8(IntervalMarkName)) {
            continue;
        }
        const QList<QPointF> points = qobject_cast<QLineSeries*>(series)->points();
        ASSERT_EQ(points.size(), 2);
        EXPECT_EQ(points[0].x(), points[1].x());
        EXPECT_EQ(points[0].y(), 0);
        EXPECT_GE(points[1].y(), top);
        ends.append(points[0].x());
    }
    EXPECT_EQ(ends, QList<qreal>({2.2, 3.8}));
    EXPECT_TRUE(chart->legend()->isVisible());
}

TEST_F(ChartTest, HistogramOfValuesNoneBelowZeroStartsItsAxisNoLowerThanZero) {
    const struct {
        std::vector<double> values;
        double least; // the axis' least start
    } cases[] = {{{0.1, 5, 12, 20, 22, 23, 30, 38}, 0}, {{0, 0.5, 1}, 0}, {{-3, 1, 4}, -4}};
    for (const auto& c : cases) {
        HistogramChartData data;
        data.values = c.values;
        const std::unique_ptr<QChart> chart(MakeHistogramChart(data, LocaleFormats::defaults()));
        const auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).at(0));
        ASSERT_NE(x, nullptr);
        EXPECT_GE(x->min(), c.least) << c.values.front();
        EXPECT_LE(x->min(), c.values.front()) << c.values.front();
    }
}

// A bar's height is a count of runs: the count axis steps by whole runs,
// however few there are.
TEST_F(ChartTest, HistogramCountsStepByWholeRuns) {
    for (const int tallest : {1, 2, 3, 7, 13, 60}) {
        HistogramChartData data;
        data.values.assign(static_cast<std::size_t>(tallest), 5.0);
        data.values.insert(data.values.end(), {1.0, 9.0});
        const std::unique_ptr<QChart> chart(MakeHistogramChart(data, LocaleFormats::defaults()));
        const auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).at(0));
        ASSERT_NE(y, nullptr);
        const double step = (y->max() - y->min()) / (y->tickCount() - 1);
        EXPECT_EQ(step, std::round(step)) << tallest;
        EXPECT_GE(y->max(), tallest);
    }
}

TEST_F(ChartTest, HistogramWithoutMarksHasTheBarsAlone) {
    HistogramChartData data;
    data.values = {1, 2, 3};
    const std::unique_ptr<QChart> chart(MakeHistogramChart(data, LocaleFormats::defaults()));
    EXPECT_EQ(chart->series().size(), 1);
    EXPECT_FALSE(chart->legend()->isVisible());
}

TEST_F(ChartTest, MeanMarksNeedAMean) {
    FigureSummary summary;
    summary.mean = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(MeanMarks(summary));
    summary.mean = 4;
    summary.ci95 = std::pair{3.0, 5.0};
    const auto marks = MeanMarks(summary);
    ASSERT_TRUE(marks);
    EXPECT_EQ(marks->mean, 4);
    EXPECT_EQ(marks->interval, summary.ci95);
}

ParameterChartData TwoPoints(std::vector<std::pair<double, QString>> categories) {
    ParameterChartData data;
    data.xTitle = QStringLiteral("Сбои");
    data.lines.push_back({QString(), {{1, 7.9, 5.5, 10.3}, {0, 5.7, 4.1, 7.3}}});
    data.xCategories = std::move(categories);
    return data;
}

TEST_F(ChartTest, StatesAreACategoryAxisNamedByThem) {
    const std::unique_ptr<QChart> chart(MakeParameterChart(
        TwoPoints({{0, QStringLiteral("нет")}, {1, QStringLiteral("есть")}}), LocaleFormats::defaults()));
    const auto axes = chart->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    auto* x = qobject_cast<QCategoryAxis*>(axes[0]);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->categoriesLabels(), QStringList({QStringLiteral("нет"), QStringLiteral("есть")}));
    EXPECT_EQ(x->endValue(QStringLiteral("нет")), 0);
    EXPECT_EQ(x->endValue(QStringLiteral("есть")), 1);
    EXPECT_EQ(x->labelsPosition(), QCategoryAxis::AxisLabelsPositionOnValue);
    // Half a step of room on either side: no whisker on the frame.
    EXPECT_EQ(x->min(), -0.5);
    EXPECT_EQ(x->max(), 1.5);
}

TEST_F(ChartTest, NumbersAreANumberAxis) {
    const std::unique_ptr<QChart> chart(MakeParameterChart(TwoPoints({}), LocaleFormats::defaults()));
    const auto axes = chart->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    EXPECT_EQ(qobject_cast<QCategoryAxis*>(axes[0]), nullptr);
    EXPECT_EQ(axes[0]->type(), QAbstractAxis::AxisTypeValue);
}

// A figure that cannot be negative is drawn from 0: a fall from 7,9 to 5,7
// must not fill the height of the chart. Other data keep their own range.
TEST_F(ChartTest, TheValueAxisOfAFigureThatCannotBeNegativeStartsAtZero) {
    for (const bool fromZero : {true, false}) {
        SCOPED_TRACE(fromZero);
        ParameterChartData data = TwoPoints({});
        data.yFromZero = fromZero;
        const std::unique_ptr<QChart> chart(MakeParameterChart(data, LocaleFormats::defaults()));
        const auto axes = chart->axes(Qt::Vertical);
        ASSERT_EQ(axes.size(), 1);
        const auto* y = qobject_cast<QValueAxis*>(axes[0]);
        ASSERT_NE(y, nullptr);
        EXPECT_EQ(y->min() == 0, fromZero) << y->min();
        EXPECT_GE(y->max(), 10.3);
    }
}

} // namespace
} // namespace packetsim::test
