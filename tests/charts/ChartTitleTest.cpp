// A chart's title as drawn in a narrow chart: whole, on as many lines as it
// needs, and again when the chart grows or shrinks.

#include "charts/ChartTitle.h"

#include "ChartApplication.h"
#include "charts/ChartNumbers.h"
#include "charts/HistogramChart.h"
#include "charts/ParameterChart.h"
#include "support/DrawnTexts.h"

#include <QApplication>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLocale>

#include <gtest/gtest.h>
#include <memory>

namespace packetsim::test {
namespace {

class ChartTitleTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureChartApplication(); }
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

// Takes the chart out of the scene however the test ends, so that the scene
// and the test's pointer do not both delete it.
struct InScene {
    QGraphicsScene& scene;
    QChart& chart;
    ~InScene() { scene.removeItem(&chart); }
};

// A new axis title lays the chart out again, in a later event.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// The words drawn for a title or an axis title, its lines joined by spaces.
QStringList DrawnLines(const QChart& chart, const QString& start) {
    for (const QString& text : DrawnTexts(chart)) {
        if (QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).startsWith(start)) {
            return text.split(QLatin1Char('\n'));
        }
    }
    return {};
}

TEST_F(ChartTitleTest, LinesBreakAfterAPhraseAndKeepANumberWithItsName) {
    HistogramChartData data;
    data.title = QStringLiteral("вероятность подключ резерв., % по 200 прогонам: 23,4 ± 1,1, СКО 7,7");
    data.xTitle = QStringLiteral("вероятность подключ резерв., %");
    data.yTitle = QStringLiteral("число прогонов");
    data.values = {10, 20, 20, 30, 30, 30, 40};
    const std::unique_ptr<QChart> chart(MakeHistogramChart(data, LocaleFormats::defaults()));
    QGraphicsScene scene;
    scene.addItem(chart.get());
    const InScene taken{scene, *chart};
    // Widths at which the title cannot stand on one line, whatever the font.
    const qreal oneLine = QFontMetricsF(chart->titleFont()).horizontalAdvance(data.title);
    for (const qreal share : {0.6, 0.75, 0.9}) {
        const int width = static_cast<int>(share * oneLine);
        SCOPED_TRACE(width);
        chart->setGeometry(0, 0, width, 240);
        QApplication::processEvents();
        const QStringList lines = DrawnLines(*chart, QStringLiteral("вероятность подключ резерв., % по"));
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.join(QLatin1Char(' ')), data.title);
        EXPECT_FALSE(lines.filter(QStringLiteral("СКО 7,7")).isEmpty()) << lines.join(u'|').toStdString();
    }
    // The series' title breaks after its ";", not after "отрезки:".
    SetWrappedTitle(*chart, LongTitle);
    chart->setGeometry(0, 0, 420, 240);
    QApplication::processEvents();
    for (const QString& line : DrawnLines(*chart, QStringLiteral("Серия"))) {
        EXPECT_FALSE(line.endsWith(QStringLiteral("отрезки:"))) << line.toStdString();
    }
}

TEST_F(ChartTitleTest, ALongAxisTitleWrapsToThePlotsHeight) {
    ParameterChartData data;
    data.xTitle = QStringLiteral("Ёмкость P");
    data.yTitle = QStringLiteral("вероятность подключ резерв., %");
    data.lines.push_back({QString(), {{5, 59, 55, 63}, {25, 17, 14, 20}}});
    const std::unique_ptr<QChart> chart(MakeParameterChart(data, LocaleFormats::defaults()));
    QGraphicsScene scene;
    scene.addItem(chart.get());
    chart->setGeometry(0, 0, 420, 260);
    Settle();
    const QStringList lines = DrawnLines(*chart, QStringLiteral("вероятность"));
    EXPECT_EQ(lines.join(QLatin1Char(' ')), data.yTitle);
    EXPECT_GE(lines.size(), 2);
    // A unit stays with its word.
    EXPECT_FALSE(lines.contains(QStringLiteral("%"))) << lines.join(u'|').toStdString();
    // Roomy again: one line.
    chart->setGeometry(0, 0, 960, 600);
    Settle();
    EXPECT_EQ(DrawnLines(*chart, QStringLiteral("вероятность")), QStringList{data.yTitle});
    scene.removeItem(chart.get());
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
} // namespace packetsim::test
