// Drawing charts into files without a display, in the real program.

#include "ProgramEnvironment.h"
#include "experiments/Figures.h"
#include "experiments/SeriesInput.h"
#include "experiments/SeriesView.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ChartCase {
    const char* name;
    QStringList arguments;
    QSize size; // of the PNG
};

class Chart : public testing::TestWithParam<ChartCase> {};

TEST_P(Chart, IsDrawnIntoAFileWithoutADisplay) {
    QTemporaryDir folder;
    for (const char* suffix : {".png", ".svg"}) {
        const QString path = folder.filePath(QStringLiteral("chart") + QLatin1String(suffix));
        QProcess process;
        process.setProcessEnvironment(WithoutDisplay());
        process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM),
                      GetParam().arguments +
                          QStringList{"--seed", "1", "--format", "csv", "--chart-file", path});
        ASSERT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        if (QLatin1String(suffix) == QLatin1String(".png")) {
            const QImage image(path);
            EXPECT_EQ(image.size(), GetParam().size);
            // Not blank: the lines and bars are drawn in colour.
            int coloured = 0;
            for (int y = 0; y < image.height(); y += 4) {
                for (int x = 0; x < image.width(); x += 4) {
                    const QColor c = image.pixelColor(x, y);
                    coloured += c.saturation() > 100 ? 1 : 0;
                }
            }
            EXPECT_GT(coloured, 200);
        } else {
            QFile svg(path);
            ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
            const QByteArray text = svg.readAll();
            EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
        }
    }
}

// The batch writes its numbers with "." whatever the regional settings, and
// its charts' axes with them: a Russian desktop gets "0.05", never "0,05" nor
// an empty axis.
TEST(ChartFile, AxisNumbersFollowTheBatchsPointUnderRussianSettings) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chart.svg"));
    QProcessEnvironment environment = WithoutDisplay();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM),
                  {"--seed", "1", "--format", "csv", "--vary", "lambda1=0.06,0.08,0.1", "--runs", "5",
                   "--chart", "meanQueueB", "--chart-file", path});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile svg(path);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    QStringList labels;
    static const QRegularExpression label(QStringLiteral(">(-?[0-9][0-9.,]*)</text>"));
    for (auto match = label.globalMatch(text); match.hasNext();) {
        labels.append(match.next().captured(1));
    }
    EXPECT_TRUE(labels.contains(QStringLiteral("0.08"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.filter(QStringLiteral(",")).isEmpty()) << labels.join(u'|').toStdString();
}

// The batch's chart is titled as the window titles the same series: the
// same plan, from the window's fields or from --vary, gives the same title.
TEST(ChartFile, IsTitledAsTheWindowTitlesTheSameSeries) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chart.svg"));
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM),
                  {"--seed", "7", "--format", "csv", "--vary", "capacityP=5,10", "--runs", "3", "--chart",
                   "meanQueueA", "--chart-file", path});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile svg(path);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    QString drawn; // the texts in the order drawn; a wrapped title's lines follow each other
    static const QRegularExpression texts(QStringLiteral(">([^<>]+)</text>"));
    for (auto match = texts.globalMatch(text); match.hasNext();) {
        drawn += match.next().captured(1);
    }

    packetsim::SeriesPlan plan;
    plan.base = packetsim::ModelParameters::defaults();
    plan.formats.decimalSeparator = u'.';
    plan.axes = {packetsim::ReadSeriesAxis(static_cast<std::size_t>(packetsim::Field::EP), "5, 10", u'.')};
    plan.runsPerPoint = 3;
    plan.seed = 7;
    const packetsim::SeriesRuns runs = plan.runs();
    const packetsim::SeriesView window(plan.sweepAxes(), runs, packetsim::RunSeries(runs));
    const QString title =
        window.meansChart(static_cast<std::size_t>(packetsim::FigureIndex("meanQueueA"))).title;
    EXPECT_TRUE(title.startsWith(QStringLiteral("Серия прогонов: 3 прогонов в точке;")))
        << title.toStdString();
    EXPECT_TRUE(drawn.contains(title)) << drawn.toStdString() << "\n" << title.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Chart,
    testing::Values(
        ChartCase{"AgainstOneParameter",
                  {"--vary", "capacityP=5:25:5", "--runs", "30", "--chart", "reservePercent"},
                  {1920, 1200}},
        ChartCase{"OneLinePerValueOfASecond",
                  {"--vary", "failures=on,off", "--vary", "lambda1=0.06,0.08,0.1", "--runs", "20", "--chart",
                   "meanQueueB,meanQueueA"},
                  {1920, 2400}},
        ChartCase{"HistogramWithNothingVaried", {"--runs", "200", "--chart", "modelTime"}, {1920, 1200}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
