// A chart's title as drawn in a narrow chart: whole, on as many lines as it
// needs, and again when the chart grows or shrinks.

#include "charts/ChartTitle.h"

#include "charts/ChartNumbers.h"
#include "charts/ParameterChart.h"

#include <QApplication>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLocale>

#include <gtest/gtest.h>
#include <memory>

namespace packetsim {
namespace {

class ChartTitleTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (QApplication::instance() == nullptr) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "charts_tests";
            static char* argv[] = {name, nullptr};
            static QApplication application(argc, argv);
        }
    }
};

const QGraphicsTextItem* TitleItem(const QChart& chart, const QString& start) {
    for (const QGraphicsItem* child : chart.childItems()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(child);
        if (text != nullptr && text->toPlainText().startsWith(start)) {
            return text;
        }
    }
    return nullptr;
}

const QString LongTitle = QStringLiteral("Серия прогонов: 20 прогонов в точке; отрезки: 95 % интервал "
                                         "среднего; seed 20261216; линии — Сбои\nЁмкость P = 5");

TEST_F(ChartTitleTest, ALongTitleWrapsToTheChartsWidthAndKeepsEveryWord) {
    ParameterChartData data;
    data.title = LongTitle;
    data.lines.push_back({QString(), {{1, 2, 1, 3}, {2, 3, 2, 4}}});
    const std::unique_ptr<QChart> chart(MakeParameterChart(data, LocaleFormats::defaults()));
    QGraphicsScene scene;
    scene.addItem(chart.get());
    const QString words = QString(LongTitle).replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const int width : {320, 960, 420}) {
        SCOPED_TRACE(width);
        chart->setGeometry(0, 0, width, 400);
        QApplication::processEvents();
        const QGraphicsTextItem* title = TitleItem(*chart, QStringLiteral("Серия"));
        ASSERT_NE(title, nullptr);
        const QString drawn = title->toPlainText();
        // Qt Charts marks a cut title with "...".
        EXPECT_FALSE(drawn.contains(QStringLiteral("..."))) << drawn.toStdString();
        const QStringList lines = drawn.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.join(QLatin1Char(' ')), words);
        EXPECT_GE(lines.size(), 2); // the point's line always has one of its own
        const QFontMetricsF metrics(chart->titleFont());
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        }
        if (width == 320) {
            EXPECT_GE(lines.size(), 4);
        }
    }
    scene.removeItem(chart.get());
    // Its numbers give the title as it was written, whatever the width (the
    // one line is unnamed: no numbers after it).
    EXPECT_EQ(ChartNumbersText(*chart, QLocale::c()), LongTitle);
    EXPECT_EQ(PlainTitle(*chart), LongTitle);
}

TEST_F(ChartTitleTest, MarkupCharactersAreShownAsTheyAre) {
    QChart chart;
    SetWrappedTitle(chart, QStringLiteral("t < 5 & t > 1"));
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setGeometry(0, 0, 600, 300);
    QApplication::processEvents();
    const QGraphicsTextItem* title = TitleItem(chart, QStringLiteral("t "));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->toPlainText(), QStringLiteral("t < 5 & t > 1"));
    scene.removeItem(&chart);
}

} // namespace
} // namespace packetsim
