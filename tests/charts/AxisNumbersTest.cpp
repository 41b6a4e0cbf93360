// The numbers on the axes of every kind of chart, as drawn: in the decimal
// separator of the formats passed in, never empty, never with a group
// separator, whatever the process's default locale.

#include "charts/AxisNumbers.h"

#include "ChartApplication.h"
#include "charts/DensityHistogramChart.h"
#include "charts/Histogram.h"
#include "charts/HistogramChart.h"
#include "charts/ParameterChart.h"
#include "charts/TimeSeriesChart.h"
#include "support/DrawnTexts.h"

#include <QApplication>
#include <QChart>
#include <QGraphicsScene>
#include <QRegularExpression>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace packetsim::test {
namespace {

class AxisNumbersTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureChartApplication(); }
};

LocaleFormats WithSeparator(QChar separator) {
    LocaleFormats formats = LocaleFormats::defaults();
    formats.decimalSeparator = separator;
    return formats;
}

// The texts the chart draws at the size of a chart file, its axis labels
// among them.
QStringList TextsAtFileSize(QChart& chart) {
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setGeometry(0, 0, 960, 600);
    QApplication::processEvents();
    const QStringList texts = DrawnTexts(chart);
    scene.removeItem(&chart);
    return texts;
}

QStringList Numbers(const QStringList& texts) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9 \u00a0.,]*$"));
    return texts.filter(number);
}

struct ChartKind {
    const char* name;
    std::function<QChart*(const LocaleFormats&)> make;
    bool fractions; // whether some tick falls between whole numbers
};

void PrintTo(const ChartKind& kind, std::ostream* out) {
    *out << kind.name;
}

QChart* ParameterChart(const LocaleFormats& formats) {
    ParameterChartData data;
    data.xTitle = QStringLiteral("Параметр λ1");
    data.yTitle = QStringLiteral("доля");
    data.lines.push_back({QString(), {{0.06, 0.021, 0.018, 0.024}, {0.1, 0.043, 0.039, 0.047}}});
    return MakeParameterChart(data, formats);
}

QChart* Histogram(const LocaleFormats& formats) {
    HistogramChartData data;
    data.xTitle = QStringLiteral("доля");
    data.yTitle = QStringLiteral("число прогонов");
    data.values = {0.11, 0.2, 0.24, 0.31, 0.33, 0.35, 0.42, 0.44, 0.57};
    data.marks = HistogramMarks{0.33, std::pair{0.25, 0.41}};
    return MakeHistogramChart(data, formats);
}

QChart* Density(const LocaleFormats& formats) {
    const std::vector<double> samples{12, 18, 19, 20, 21, 22, 25, 28};
    const DensityCurve curve{QStringLiteral("N(20; 4)"), QString(),
                             [](double x) { return NormalDensity(x, 20, 4); }, 4, 36};
    return new DensityHistogramChart(QStringLiteral("t2"), samples, curve, formats);
}

QChart* Queues(const LocaleFormats& formats) {
    auto* chart = new TimeSeriesChart(QStringLiteral("Длина очередей"), QStringLiteral("мсек"),
                                      QStringLiteral("Пакетов"), {QStringLiteral("A")}, formats);
    const std::vector<QPointF> changes{{100, 3}, {1800, 14}, {2600, 0}};
    chart->append(0, changes);
    chart->showUntil(2600);
    return chart;
}

class AxisNumbers : public AxisNumbersTest, public testing::WithParamInterface<ChartKind> {};

// A number on an axis means nothing without what it counts.
TEST_P(AxisNumbers, EveryAxisSaysWhatItCounts) {
    const std::unique_ptr<QChart> chart(GetParam().make(WithSeparator(u',')));
    const auto axes = chart->axes();
    ASSERT_GE(axes.size(), 2);
    for (const QAbstractAxis* axis : axes) {
        EXPECT_FALSE(axis->titleText().isEmpty()) << axis->orientation();
    }
}

TEST_P(AxisNumbers, FollowTheDecimalSeparatorPassedIn) {
    const QLocale before;
    for (const QChar separator : {QChar(u','), QChar(u'.')}) {
        SCOPED_TRACE(std::string("separator ") + static_cast<char>(separator.toLatin1()));
        // The process's default locale has the other separator: the chart must not follow it.
        QLocale::setDefault(separator == u',' ? QLocale(QLocale::English, QLocale::UnitedStates)
                                              : QLocale(QLocale::Russian, QLocale::Russia));
        const std::unique_ptr<QChart> chart(GetParam().make(WithSeparator(separator)));
        const QStringList texts = TextsAtFileSize(*chart);
        const QStringList numbers = Numbers(texts);
        EXPECT_GE(numbers.size(), 6) << texts.join(u'|').toStdString();
        const QChar other = separator == u',' ? u'.' : u',';
        for (const QString& number : numbers) {
            EXPECT_FALSE(number.contains(other)) << number.toStdString();
            EXPECT_FALSE(number.contains(u' ') || number.contains(u'\u00a0')) << number.toStdString();
            // "0,05" as the field says it, not "0,050000".
            EXPECT_FALSE(number.contains(separator) && number.endsWith(u'0')) << number.toStdString();
        }
        if (GetParam().fractions) {
            EXPECT_FALSE(numbers.filter(separator).isEmpty()) << numbers.join(u'|').toStdString();
        }
    }
    QLocale::setDefault(before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AxisNumbers,
                         testing::Values(ChartKind{"Parameter", ParameterChart, true},
                                         ChartKind{"Histogram", Histogram, true},
                                         ChartKind{"DensityHistogram", Density, true},
                                         ChartKind{"TimeSeries", Queues, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AxisLocale, HasTheSeparatorAndNoGroups) {
    for (const QChar separator : {QChar(u','), QChar(u'.')}) {
        const QLocale locale = AxisLocale(WithSeparator(separator));
        EXPECT_EQ(locale.toString(-12500.25, 'f', 2),
                  QStringLiteral("-12500") + separator + QStringLiteral("25"));
    }
    // A separator no locale has: the C locale's point rather than nothing.
    EXPECT_EQ(AxisLocale(WithSeparator(u'#')).decimalPoint(), QStringLiteral("."));
}

} // namespace
} // namespace packetsim::test
