// The numbers behind a chart, as text: what a screen reader reads in place
// of the chart, and the command that shows them from the keyboard.

#include "charts/ChartNumbers.h"

#include "ui/ChartNumbersCommand.h"

#include <QAction>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QLineSeries>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

// A chart with a named line, an unnamed one (a whisker) and bars drawn as
// the outline of an area, as the histograms draw them.
QChart* SampleChart() {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Длина очередей"));
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Накопитель A"));
    line->append({{0, 1}, {12.5, 3}});
    chart->addSeries(line);
    auto* whisker = new QLineSeries;
    whisker->append({{1, 1}, {1, 2}});
    chart->addSeries(whisker);
    auto* outline = new QLineSeries;
    outline->append({{0, 0}, {0, 0.25}, {2, 0.25}, {2, 0.5}, {4, 0.5}, {4, 0}});
    auto* bars = new QAreaSeries(outline);
    outline->setParent(bars);
    bars->setName(QStringLiteral("прогон (6)"));
    chart->addSeries(bars);
    return chart;
}

struct NumbersCase {
    QLocale locale;
    const char* text;
};

TEST(ChartNumbersTest, NamedSeriesGiveTheirPointsAndBarsInTheLocalesNumbers) {
    const NumbersCase cases[] = {
        {QLocale::c(),
         "Длина очередей\n\nНакопитель A\n0: 1\n12.5: 3\n\nпрогон (6)\n0 – 2: 0.25\n2 – 4: 0.5"},
        {QLocale(QLocale::Russian, QLocale::Russia),
         "Длина очередей\n\nНакопитель A\n0: 1\n12,5: 3\n\nпрогон (6)\n0 – 2: 0,25\n2 – 4: 0,5"},
    };
    const std::unique_ptr<QChart> chart(SampleChart());
    for (const NumbersCase& c : cases) {
        EXPECT_EQ(ChartNumbersText(*chart, c.locale).toStdString(), c.text) << c.locale.name().toStdString();
    }
}

TEST(ChartNumbersTest, TheViewIsNamedAndCtrlDShowsTheNumbersOfTheChartShownThen) {
    QChartView view;
    view.setChart(new QChart);
    QAction* command = OfferChartNumbers(view, QStringLiteral("Длина очередей"));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Длина очередей"));
    EXPECT_EQ(view.viewport()->accessibleName(), QStringLiteral("Длина очередей"));
    EXPECT_TRUE(view.actions().contains(command));
    EXPECT_EQ(view.contextMenuPolicy(), Qt::ActionsContextMenu);
    QChart* old = view.chart();
    view.setChart(SampleChart()); // the command reads the chart of the moment
    delete old;
    // Its numbers as its axes write them, whatever the process's default locale.
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    view.chart()->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_D, Qt::ControlModifier);
    auto* dialog = view.findChild<QDialog*>(QStringLiteral("ChartNumbers"));
    ASSERT_NE(dialog, nullptr);
    const auto* text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("teChartNumbers"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), ChartNumbersText(*view.chart(), view.chart()->locale()));
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("12,5: 3"))) << text->toPlainText().toStdString();
    QLocale::setDefault(before);
    EXPECT_FALSE(text->accessibleName().isEmpty());
    dialog->close();
}

} // namespace
} // namespace packetsim::test
