// «Серия прогонов»: its runs give the batch's figures for the same seed, a
// cancel leaves whole runs only, errors are the window's, and the table
// reaches a CSV file and the report box.

#include "ui/SeriesWindow.h"

#include "MainWindowFixture.h"
#include "SeriesWindowDriver.h"
#include "charts/ChartTitle.h"
#include "charts/HistogramChart.h"
#include "course/SeriesProvenance.h"
#include "experiments/Figures.h"
#include "experiments/PairedDifference.h"
#include "experiments/Replication.h"
#include "experiments/RunsTable.h"
#include "experiments/SeriesInput.h"
#include "experiments/SeriesReport.h"
#include "experiments/SummaryStatistics.h"
#include "richtext/RtfReader.h"
#include "support/DrawnTexts.h"
#include "support/RtfPictures.h"
#include "ui/FigureChoiceDialog.h"
#include "ui/SavePath.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>

#include <cmath>
#include <functional>

namespace packetsim::test {
namespace {

constexpr std::uint64_t Seed = 20'261'216;

class SeriesWindowTest : public MainWindowTest {
  protected:
    SeriesWindow& series() { return main().series(); }

    // A quick series: Ёмкость P at 1 and 3, few packets.
    void planSmallSeries(int runs) {
        createMainWindow();
        SetField("edPaket", QStringLiteral("60"));
        Choose(series(), static_cast<std::size_t>(Field::EP), QStringLiteral("1,3"));
        SetRunsPerPoint(series(), runs);
        SetSeed(series(), Seed);
    }

    void SetField(const char* name, const QString& text) { find<QLineEdit>(name)->setText(text); }

    bool runSeries() {
        return series().start() && WaitFor([this] { return !series().running() && series().result(); });
    }
};

TEST_F(SeriesWindowTest, GivesTheFiguresOfTheBatchSweepOfTheSameSeed) {
    planSmallSeries(3);
    ASSERT_TRUE(runSeries());
    const SeriesResult& result = *series().result();
    ASSERT_TRUE(result.complete());
    ASSERT_EQ(result.points.size(), 2u);
    // The batch reads its texts with a decimal point: the fields' texts with
    // their comma made a point, run k of every point from seed + k.
    ModelParameters parameters;
    for (std::size_t k = 0; k < ParameterCount; ++k) {
        parameters.texts[k] = client().fieldText(ParameterSpecs()[k].field).replace(u',', u'.');
    }
    parameters.failures = client().failuresEnabled();
    const char* capacities[] = {"1", "3"};
    for (std::size_t point = 0; point < 2; ++point) {
        SCOPED_TRACE(point);
        parameters.texts[static_cast<std::size_t>(Field::EP)] = QString::fromLatin1(capacities[point]);
        BatchSummary expected;
        for (std::uint64_t run = 0; run < 3; ++run) {
            expected.add(RunReplication({parameters, QDateTime::currentDateTime()}, run, Seed + run));
        }
        EXPECT_EQ(result.points[point].finished(), expected.finished());
        const auto got = result.points[point].figures();
        const auto want = expected.figures();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            SCOPED_TRACE(Figures()[k].name);
            EXPECT_EQ(got[k].count, want[k].count);
            if (!std::isnan(want[k].mean)) {
                EXPECT_EQ(got[k].mean, want[k].mean);
            }
            EXPECT_EQ(got[k].ci95.has_value(), want[k].ci95.has_value());
        }
    }
    // The two points differ in their parameter, so a figure of the queues differs too.
    EXPECT_NE(result.points[0].figures()[FigureIndex("meanQueueA")].mean,
              result.points[1].figures()[FigureIndex("meanQueueA")].mean);
}

// The main window's run goes on while a series runs, its state and stream
// as they would be without the series.
// «Точность: до ±»: each point runs until the chart's figure is as precise as
// asked, and the table's heading tells the precision and the runs.
TEST_F(SeriesWindowTest, RunsUntilThePrecisionOfTheChartsFigure) {
    planSmallSeries(4);
    const int figure = FigureIndex("meanQueueB");
    ChooseFigure(series(), figure);
    SetPrecision(series(), 8.0, 300);
    const SeriesPlan plan = series().plan();
    ASSERT_TRUE(plan.precision.has_value());
    EXPECT_EQ(plan.precision->figure, static_cast<std::size_t>(figure));
    EXPECT_DOUBLE_EQ(plan.precision->relative, 0.08);
    EXPECT_EQ(plan.precision->maxRuns, 300u);
    ASSERT_TRUE(runSeries());
    const SeriesResult& result = *series().result();
    ASSERT_TRUE(result.complete());
    ASSERT_EQ(result.precision.size(), 2u);
    const auto* table = series().findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    for (std::size_t point = 0; point < 2; ++point) {
        SCOPED_TRACE(point);
        const PointPrecision& precision = result.precision[point];
        EXPECT_TRUE(precision.reached);
        EXPECT_GE(precision.runs, 4u);
        EXPECT_EQ(result.points[point].runs(), precision.runs);
        EXPECT_TRUE(table->horizontalHeaderItem(static_cast<int>(point))
                        ->text()
                        .endsWith(QStringLiteral(", %1 прог.").arg(precision.runs)));
    }
    EXPECT_TRUE(series().reportLines().first().startsWith(QStringLiteral("Серия прогонов: до ±8 % (")));
    SetPrecision(series(), std::nullopt);
    EXPECT_FALSE(series().plan().precision.has_value());
}

// «Раздельные потоки»: run k with failures and run k without draw the same
// arrivals, so the paired difference of the arrival intervals' mean is nil
// in every run; on the one stream the failures' repeats shift them.
TEST_F(SeriesWindowTest, SeparateStreamsKeepTheArrivalsOfBothPointsInStep) {
    planSmallSeries(6);
    Choose(series(), FailuresParameter, QString());
    const auto arrivals = static_cast<std::size_t>(FigureIndex("t1.mean"));
    auto& streams = SeriesWidget<QCheckBox>(series(), "SeriesStreams");
    EXPECT_FALSE(streams.isChecked());
    EXPECT_FALSE(series().plan().separateStreams);
    ASSERT_TRUE(runSeries());
    const FigureSummary single = series().pairedDifferences()[arrivals];
    EXPECT_GT(single.std, 0);
    streams.setChecked(true);
    EXPECT_TRUE(series().plan().separateStreams);
    EXPECT_TRUE(series().plan().runs().separateStreams);
    ASSERT_TRUE(runSeries());
    const FigureSummary separate = series().pairedDifferences()[arrivals];
    EXPECT_EQ(separate.count, 6u);
    EXPECT_EQ(separate.mean, 0);
    EXPECT_EQ(separate.std, 0);
    // The report says which streams the series drew from; the one stream goes unsaid.
    EXPECT_TRUE(series().reportLines().first().endsWith(QStringLiteral(", раздельные потоки")))
        << series().reportLines().first().toStdString();
    streams.setChecked(false);
    ASSERT_TRUE(runSeries());
    EXPECT_FALSE(series().reportLines().first().contains(QStringLiteral("потоки")));
}

TEST_F(SeriesWindowTest, LeavesTheMainWindowsRunAlone) {
    planSmallSeries(3);
    SetField("edTemp", QStringLiteral("0,001"));
    client().btnStartClick();
    ASSERT_TRUE(client().timerEnabled());
    client().btnStopClick(); // paused: nothing of the main run moves while the series goes
    const ModelState before = state();
    const UniformStream stream = session().streams().current();
    const QString report = find<QTextEdit>("reZadanie")->toPlainText();
    ASSERT_TRUE(runSeries());
    EXPECT_TRUE(series().result()->complete());
    EXPECT_TRUE(state() == before);
    EXPECT_TRUE(session().streams().current() == stream);
    EXPECT_EQ(find<QTextEdit>("reZadanie")->toPlainText(), report);
}

TEST_F(SeriesWindowTest, CancelKeepsTheRunsDoneAsAPrefix) {
    planSmallSeries(400);
    SetField("edPaket", QStringLiteral("400"));
    ASSERT_TRUE(series().start());
    ASSERT_TRUE(series().running());
    series().cancel();
    ASSERT_TRUE(WaitFor([this] { return !series().running() && series().result(); }));
    const SeriesResult& result = *series().result();
    EXPECT_FALSE(result.complete());
    EXPECT_LT(result.runsDone, result.runsPlanned);
    std::uint64_t counted = 0;
    for (std::size_t point = 0; point < result.points.size(); ++point) {
        const std::uint64_t before = point * 400;
        const std::uint64_t due =
            result.runsDone > before ? std::min<std::uint64_t>(result.runsDone - before, 400) : 0;
        EXPECT_EQ(result.points[point].runs(), due) << point;
        counted += result.points[point].runs();
    }
    EXPECT_EQ(counted, result.runsDone);
    // Cancelled tables still export and still start anew.
    EXPECT_FALSE(series().csvText().isEmpty());
    EXPECT_TRUE(series().reportLines().front().contains(QStringLiteral("прервана")));
    // The chart's title says what was done, not what was asked.
    const QString title = PlainTitle(*series().findChild<QChartView*>()->chart());
    EXPECT_TRUE(title.startsWith(QStringLiteral("Серия прервана: %1 из 800 прогонов").arg(result.runsDone)))
        << title.toStdString();
    EXPECT_FALSE(title.contains(QStringLiteral("400 прогонов в точке"))) << title.toStdString();
}

// A field the window cannot read stops the series before any run, with the
// box the window's Start shows for the same field, after the field's label
// and text.
TEST_F(SeriesWindowTest, BadFieldTextGivesTheWindowsErrorNamedByItsLabel) {
    const struct {
        const char* name;
        const char* label;
        const char* text;
    } cases[] = {{"edT2", "t2 (мсек)", "abc"},
                 {"edT4", "t4 (мсек)", "1.5.2"},
                 {"edPaket", "Пакетов всего", "-3"},
                 {"edT1", "Lambda1", ""}};
    for (const auto& c : cases) {
        const char* name = c.name;
        const char* text = c.text;
        SCOPED_TRACE(name);
        planSmallSeries(2);
        SetField(name, QString::fromUtf8(text));
        boxes.clear();
        // The points are checked on the series' thread, before any run.
        EXPECT_TRUE(series().start());
        ASSERT_TRUE(WaitFor([this] { return !series().running(); }));
        EXPECT_FALSE(series().result());
        ASSERT_EQ(boxes.size(), 1u);
        const QString seriesBox = boxes[0].text;
        boxes.clear();
        client().btnStartClick();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(seriesBox, QStringLiteral("Поле главного окна «%1» = «%2»: ")
                                     .arg(QString::fromUtf8(c.label), QString::fromUtf8(text)) +
                                 boxes[0].text);
        client().btnStopClick();
    }
}

TEST_F(SeriesWindowTest, BadValuesGiveAnErrorAndNoRun) {
    planSmallSeries(2);
    Choose(series(), static_cast<std::size_t>(Field::EP), QStringLiteral("1:x:1"));
    boxes.clear();
    EXPECT_FALSE(series().start());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Значения «Ёмкость P»: «1:x:1» — «x» не число."));
    EXPECT_FALSE(series().result());
}

// A grid of more points than a series may hold is refused before any run,
// with the limit.
TEST_F(SeriesWindowTest, TooManyPointsGiveTheRangeErrorAndNoRun) {
    planSmallSeries(1);
    Choose(series(), static_cast<std::size_t>(Field::EP), QStringLiteral("1:10000:1"));
    ChooseSecond(series(), static_cast<std::size_t>(Field::T2), QStringLiteral("1:11:1"));
    boxes.clear();
    EXPECT_FALSE(series().start());
    EXPECT_FALSE(series().running());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("Серия из 10000 × 11 = 110000 точек — больше предела в 100000 точек."));
    EXPECT_FALSE(series().result());
}

// A series of 10^9 runs (10 000 points of 100 000 runs) is the work of
// hours: the window says so and starts nothing unless told to.
TEST_F(SeriesWindowTest, AHugeSeriesAsksBeforeItStartsAndCancelStartsNothing) {
    planSmallSeries(100'000);
    Choose(series(), static_cast<std::size_t>(Field::EP), QStringLiteral("1:10000:1"));
    QString question;
    bool defaultIsCancel = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->objectName() != QLatin1String("LongSeriesQuestion")) {
            return;
        }
        question = box->text();
        defaultIsCancel = box->defaultButton() != nullptr && box->defaultButton() == box->escapeButton();
        box->escapeButton()->click();
    });
    answer.start(10);
    boxes.clear();
    EXPECT_FALSE(series().start());
    answer.stop();
    EXPECT_TRUE(question.startsWith(QStringLiteral("Серия: 1\u00a0000\u00a0000\u00a0000 прогонов, около ")))
        << question.toStdString();
    EXPECT_TRUE(defaultIsCancel) << "Enter would start hours of runs";
    EXPECT_FALSE(series().running());
    EXPECT_FALSE(series().result());
    EXPECT_TRUE(boxes.empty());
}

// The CSV is the batch runner's summary table: a row per point, every
// parameter as the model read it, then five columns per figure.
TEST_F(SeriesWindowTest, CsvIsTheBatchSummaryTableOfThePoints) {
    planSmallSeries(3);
    SetField("edT1", QStringLiteral("0,12"));
    ASSERT_TRUE(runSeries());
    const QString path = dir() + QStringLiteral("/series.csv");
    ASSERT_NO_THROW(series().saveCsv(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    const QStringList header = lines[0].split(u',');
    ASSERT_EQ(header.size(), 11 + 5 * static_cast<qsizetype>(Figures().size()) + 4);
    EXPECT_EQ(header.mid(0, 11),
              QString::fromLatin1("lambda1,t2,t3,t4,t5,t6,capacityA,capacityB,capacityP,packets,"
                                  "failures")
                  .split(u','));
    const auto cell = [&](qsizetype point, const char* column) {
        const qsizetype at = header.indexOf(QString::fromLatin1(column));
        EXPECT_GE(at, 0) << column;
        const QStringList row = lines[1 + point].split(u',');
        EXPECT_EQ(row.size(), header.size());
        return at >= 0 && at < row.size() ? row[at] : QString();
    };
    EXPECT_EQ(cell(0, "capacityP"), QStringLiteral("1"));
    EXPECT_EQ(cell(1, "capacityP"), QStringLiteral("3"));
    EXPECT_EQ(cell(1, "lambda1"), QStringLiteral("0.12")); // the field's comma is the tables' point
    EXPECT_EQ(cell(1, "packets"), QStringLiteral("60"));
    EXPECT_EQ(cell(1, "seed"), QString::number(Seed)); // the series' seed on every line
    EXPECT_EQ(cell(1, "failures"),
              client().failuresEnabled() ? QStringLiteral("true") : QStringLiteral("false"));
    EXPECT_EQ(cell(1, "runs"), QStringLiteral("3"));
    EXPECT_EQ(cell(1, "interrupted"), QStringLiteral("false"));
    const FigureSummary summary = series().result()->points[1].figures()[FigureIndex("delivered")];
    EXPECT_EQ(cell(1, "delivered.mean").toDouble(), summary.mean);
    EXPECT_EQ(cell(1, "delivered.sd").toDouble(), summary.std);
    EXPECT_EQ(cell(1, "delivered.n"), QString::number(summary.count));
    ASSERT_TRUE(summary.ci95);
    EXPECT_EQ(cell(1, "delivered.ci95low").toDouble(), summary.ci95->first);
    EXPECT_EQ(cell(1, "delivered.ci95high").toDouble(), summary.ci95->second);
    for (const char* suffix : {"/series.png", "/series.svg"}) {
        const QString chart = dir() + QString::fromLatin1(suffix);
        EXPECT_NO_THROW(series().saveChart(chart));
        EXPECT_GT(QFile(chart).size(), 1000);
    }
}

// Failures on against off: the window sets run k of one against run k of
// the other, on a check box axis named by its states.
TEST_F(SeriesWindowTest, ComparesTwoPointsRunByRunOnAnAxisOfTheirStates) {
    planSmallSeries(4);
    Choose(series(), FailuresParameter, QString());
    ChooseFigure(series(), FigureIndex("meanQueueA"));
    ASSERT_TRUE(runSeries());
    const SeriesResult& result = *series().result();
    ASSERT_EQ(result.points.size(), 2u);
    const std::vector<FigureSummary> differences = series().pairedDifferences();
    ASSERT_EQ(differences.size(), Figures().size());
    // The mean of the differences is the difference of the means; its
    // interval is that of the runs' differences, from the runs table.
    const auto queue = static_cast<std::size_t>(FigureIndex("meanQueueA"));
    const FigureSummary on = result.points[0].figures()[queue];
    const FigureSummary off = result.points[1].figures()[queue];
    EXPECT_EQ(differences[queue].count, 4u);
    EXPECT_NEAR(differences[queue].mean, off.mean - on.mean, 1e-9);
    const QStringList lines = series().runsCsvText().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 9);
    const auto column = lines[0].split(u',').indexOf(QStringLiteral("meanQueueA"));
    std::vector<double> reference;
    std::vector<double> other;
    for (qsizetype k = 1; k <= 4; ++k) {
        reference.push_back(lines[k].split(u',')[column].toDouble());
        other.push_back(lines[k + 4].split(u',')[column].toDouble());
    }
    const FigureSummary byHand = PairedDifference(reference, other);
    ASSERT_TRUE(differences[queue].ci95 && byHand.ci95);
    EXPECT_NEAR(differences[queue].ci95->first, byHand.ci95->first, 1e-9);
    EXPECT_NEAR(differences[queue].ci95->second, byHand.ci95->second, 1e-9);
    // The table's last column is the difference.
    auto* table = series().findChild<QTableWidget*>();
    ASSERT_EQ(table->columnCount(), 3);
    EXPECT_TRUE(table->horizontalHeaderItem(2)->text().startsWith(QStringLiteral("Разность")));
    // The theory's rows sit under their figures: the figure's row is found by its name.
    int queueRow = -1;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->verticalHeaderItem(row)->text() == FigureLabel("meanQueueA")) {
            queueRow = row;
        }
    }
    ASSERT_GE(queueRow, 0);
    EXPECT_TRUE(table->item(queueRow, 2)->text().contains(QStringLiteral(" ± ")));
    EXPECT_TRUE(table->item(queueRow, 0)->text().contains(QStringLiteral("СКО ")));
    // So do the report's lines: the points headed by their values, a last
    // column «Разность», and a line saying what it is.
    const QStringList report = series().reportLines();
    EXPECT_EQ(report.filter(QStringLiteral("Разность: (Сбои = есть) − (Сбои = нет)")).size(), 1)
        << report.join(u'\n').toStdString();
    EXPECT_EQ(
        report.filter(QRegularExpression(QStringLiteral("^ +Сбои = нет +Сбои = есть +Разность$"))).size(), 1)
        << report.join(u'\n').toStdString();
    const QStringList queueLines = report.filter(FigureLabel("meanQueueA"));
    ASSERT_EQ(queueLines.size(), 1);
    EXPECT_TRUE(queueLines[0].endsWith(
        QStringLiteral("  ") + MeanAndInterval(differences[queue], series().plan().formats.decimalSeparator)))
        << queueLines[0].toStdString();
    // The chart's x axis names the states.
    const auto axes = series().chart()->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    auto* x = qobject_cast<QCategoryAxis*>(axes[0]);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->categoriesLabels(), QStringList({QStringLiteral("нет"), QStringLiteral("есть")}));
}

// At the window's first size two points and their paired difference fit
// beside the chart without scrolling sideways, and the chart's axes write
// their numbers as the table does, with the window's comma.
TEST_F(SeriesWindowTest, TwoPointsAndTheirDifferenceFitBesideTheChartAndItsNumbers) {
    planSmallSeries(20);
    SetField("edPaket", QStringLiteral("200"));
    Choose(series(), FailuresParameter, QString());
    ChooseFigure(series(), FigureIndex("utilisationAB1"));
    series().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&series()));
    ASSERT_TRUE(runSeries());
    QApplication::processEvents();
    auto* table = series().findChild<QTableWidget*>();
    ASSERT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
    const auto* view = series().findChild<QChartView*>();
    EXPECT_GE(view->width(), view->minimumWidth());
    const QStringList numbers =
        DrawnTexts(*series().chart()).filter(QRegularExpression(QStringLiteral("^-?[0-9]+([.,][0-9]+)?$")));
    EXPECT_FALSE(numbers.filter(QStringLiteral(",")).isEmpty()) << numbers.join(u'|').toStdString();
    EXPECT_TRUE(numbers.filter(QStringLiteral(".")).isEmpty()) << numbers.join(u'|').toStdString();
}

// Nothing varied but one value: the spread is the question, so the chart is
// the histogram of the runs with their mean marked, and the runs can be saved
// as the batch's runs table.
TEST_F(SeriesWindowTest, OnePointShowsTheHistogramOfItsRunsAndSavesThem) {
    planSmallSeries(6);
    Choose(series(), static_cast<std::size_t>(Field::EP), QStringLiteral("3"));
    ChooseFigure(series(), FigureIndex("delivered"));
    ASSERT_TRUE(runSeries());
    const FigureSummary delivered = series().result()->points[0].figures()[FigureIndex("delivered")];
    QLineSeries* mean = nullptr;
    for (QAbstractSeries* line : series().chart()->series()) {
        if (line->name() == QString::fromUtf8(MeanMarkName)) {
            mean = qobject_cast<QLineSeries*>(line);
        }
    }
    ASSERT_NE(mean, nullptr) << "no histogram with its mean";
    EXPECT_EQ(mean->at(0).x(), delivered.mean);
    EXPECT_TRUE(series().pairedDifferences().empty());
    const QString path = dir() + QStringLiteral("/runs.csv");
    ASSERT_NO_THROW(series().saveRunsCsv(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0] + u'\n', QString::fromStdString(RunsCsvHeader()));
    for (qsizetype k = 0; k < 6; ++k) {
        const QStringList cells = lines[k + 1].split(u',');
        EXPECT_EQ(cells[0], QString::number(k));
        EXPECT_EQ(cells[1], QString::number(Seed + static_cast<std::uint64_t>(k)));
    }
    // Back to the means: one whisker, no marks.
    ChooseView(series(), 0);
    for (QAbstractSeries* line : series().chart()->series()) {
        EXPECT_NE(line->name(), QString::fromUtf8(MeanMarkName));
    }
}

// «Добавить в отчёт» appends the heading lines and a real table: the points
// head its columns (and «Разность» with two), the figures its rows, in the
// report's face; without a variant or the switch no provenance line follows.
TEST_F(SeriesWindowTest, AddToReportAppendsATableHeadedByThePoints) {
    planSmallSeries(2);
    ASSERT_TRUE(runSeries());
    auto* report = find<QTextEdit>("reZadanie");
    report->clear();
    const SeriesReportTable expected = series().reportTable();
    series().addToReport();
    const QTextDocument* document = report->document();
    QTextTable* table = nullptr;
    QStringList before;
    for (auto it = document->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* found = qobject_cast<QTextTable*>(it.currentFrame())) {
            ASSERT_EQ(table, nullptr) << "one table";
            table = found;
        } else if (table == nullptr) {
            before << it.currentBlock().text();
        }
    }
    ASSERT_NE(table, nullptr) << document->toPlainText().toStdString();
    EXPECT_EQ(before, expected.heading);
    ASSERT_EQ(table->rows(), static_cast<int>(Figures().size()) + 1);
    ASSERT_EQ(table->columns(), 4);
    const auto cell = [table](int row, int column) {
        QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
        cursor.setPosition(table->cellAt(row, column).lastCursorPosition().position(),
                           QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    EXPECT_EQ(cell(0, 0), QString());
    EXPECT_EQ(cell(0, 1), QStringLiteral("Ёмкость P = 1"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("Ёмкость P = 3"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("Разность"));
    const int reserve = FigureIndex("reservePercent");
    EXPECT_EQ(cell(reserve + 1, 0), FigureLabel("reservePercent"));
    const QChar comma = series().plan().formats.decimalSeparator;
    EXPECT_EQ(
        cell(reserve + 1, 2),
        MeanAndInterval(series().result()->points[1].figures()[static_cast<std::size_t>(reserve)], comma));
    EXPECT_EQ(cell(reserve + 1, 3),
              MeanAndInterval(series().pairedDifferences()[static_cast<std::size_t>(reserve)], comma));
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            EXPECT_EQ(cell(row, column), expected.rows[static_cast<std::size_t>(row)][column])
                << row << ' ' << column;
        }
    }
    const QTextCharFormat format = table->cellAt(1, 1).firstCursorPosition().charFormat();
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(format.fontPointSize(), 11);
    EXPECT_FALSE(document->toPlainText().contains(SeriesProvenanceLabel()));
    // Asked for, the line follows the table.
    command("actRecordParameters")->trigger();
    series().addToReport();
    EXPECT_TRUE(IsSeriesProvenanceLine(document->lastBlock().text()))
        << document->lastBlock().text().toStdString();
    const SeriesProvenanceReading reading = ReadSeriesProvenanceLine(document->lastBlock().text());
    ASSERT_TRUE(reading.provenance) << reading.reason.toStdString();
    EXPECT_FALSE(reading.provenance->variant);
    EXPECT_EQ(reading.provenance->seed, Seed);
    EXPECT_EQ(reading.provenance->runsPerPoint, 2u);
    ASSERT_EQ(reading.provenance->axes.size(), 1u);
    EXPECT_EQ(reading.provenance->axes[0].axis.values,
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(reading.provenance->parameters.texts[static_cast<std::size_t>(Field::Paket)],
              QStringLiteral("60"));
}

} // namespace
} // namespace packetsim::test

namespace packetsim::test {
namespace {

// Each parameter keeps what was typed for it, from the assignment's values
// at first; a field whose parameter takes no values shows none.
TEST_F(SeriesWindowTest, EachParameterRemembersItsOwnValues) {
    createMainWindow();
    auto* values = series().findChild<QLineEdit*>(QStringLiteral("SeriesValues"));
    auto* secondValues = series().findChild<QLineEdit*>(QStringLiteral("SecondSeriesValues"));
    auto* parameter = series().findChild<QComboBox*>(QStringLiteral("SeriesParameter"));
    auto* second = series().findChild<QComboBox*>(QStringLiteral("SecondSeriesParameter"));
    ASSERT_TRUE(values && secondValues && parameter && second);
    const auto select = [](QComboBox* box, std::size_t index) {
        box->setCurrentIndex(static_cast<int>(index));
    };
    const auto T1 = static_cast<std::size_t>(Field::T1);
    const auto EP = static_cast<std::size_t>(Field::EP);

    EXPECT_EQ(parameter->currentIndex(), static_cast<int>(EP));
    EXPECT_EQ(values->text(), QStringLiteral("5:25:5"));
    EXPECT_FALSE(secondValues->isEnabled());
    EXPECT_EQ(secondValues->text(), QString());
    values->setText(QStringLiteral("1, 3"));
    select(parameter, T1);
    EXPECT_EQ(values->text(), QStringLiteral("0,16; 0,12; 0,1; 0,08; 0,06"));
    values->setText(QStringLiteral("0,2; 0,3"));
    select(parameter, static_cast<std::size_t>(Field::T6));
    EXPECT_EQ(values->text(), QString());
    select(parameter, FailuresParameter);
    EXPECT_FALSE(values->isEnabled());
    EXPECT_EQ(values->text(), QString());
    select(parameter, EP);
    EXPECT_TRUE(values->isEnabled());
    EXPECT_EQ(values->text(), QStringLiteral("1, 3"));
    // The second parameter's field takes what the first left for the same parameter.
    second->setCurrentIndex(static_cast<int>(T1) + 1);
    EXPECT_TRUE(secondValues->isEnabled());
    EXPECT_EQ(secondValues->text(), QStringLiteral("0,2; 0,3"));
    second->setCurrentIndex(0);
    EXPECT_FALSE(secondValues->isEnabled());
    EXPECT_EQ(secondValues->text(), QString());
    select(parameter, T1);
    EXPECT_EQ(values->text(), QStringLiteral("0,2; 0,3"));
}

} // namespace
} // namespace packetsim::test

namespace packetsim::test {
namespace {

// Answers the next modal dialog of a kind once it is open: a modal dialog
// runs its own loop, so the test acts from a timer inside it.
template <class Dialog> class AnswerDialog {
  public:
    explicit AnswerDialog(std::function<void(Dialog&)> answer) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                timer_.stop();
                answered_ = true;
                answer(*dialog);
            }
        });
        timer_.start();
    }
    bool answered() const { return answered_; }

  private:
    QTimer timer_;
    bool answered_ = false;
};

// «Документ RTF…»: the figures are checked from the keyboard, the chart's at
// first; the document holds the heading, the report's lines and the chosen
// figures' charts as PNG pictures, captioned, in the figures' order.
TEST_F(SeriesWindowTest, DocumentHoldsTheTableAndTheChosenFiguresCharts) {
    planSmallSeries(3);
    const auto queueB = static_cast<std::size_t>(FigureIndex("meanQueueB"));
    const auto delivered = static_cast<std::size_t>(FigureIndex("delivered"));
    ChooseFigure(series(), static_cast<int>(queueB));
    ASSERT_TRUE(runSeries());
    EXPECT_EQ(series().documentFigures(), std::vector<std::size_t>{queueB});
    auto* button = series().findChild<QPushButton*>(QStringLiteral("SeriesDocument"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->accessibleName().isEmpty());
    // Tab reaches it after the other saves, before «Добавить в отчёт».
    QStringList buttons;
    for (QWidget* w = series().nextInFocusChain(); w != &series(); w = w->nextInFocusChain()) {
        if (auto* push = qobject_cast<QPushButton*>(w)) {
            buttons.append(push->text().remove(u'&'));
        }
    }
    EXPECT_EQ(buttons.mid(buttons.indexOf(QStringLiteral("SVG…")), 3),
              QStringList({QStringLiteral("SVG…"), QStringLiteral("Документ RTF…"),
                           QStringLiteral("Добавить в отчёт")}));

    const QString path = dir() + QStringLiteral("/серия");
    std::vector<std::size_t> offered;
    AnswerDialog<FigureChoiceDialog> choose([&](FigureChoiceDialog& dialog) {
        offered = dialog.chosen();
        auto* list = dialog.findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->accessibleName().isEmpty());
        EXPECT_EQ(list->currentRow(), static_cast<int>(queueB));
        list->setCurrentRow(static_cast<int>(delivered));
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_Return);
    });
    AnswerDialog<QFileDialog> name([&](QFileDialog& dialog) {
        dialog.selectFile(path);
        static_cast<QDialog&>(dialog).accept(); // QFileDialog::accept checks the name
    });
    boxes.clear();
    button->click();
    ASSERT_TRUE(choose.answered() && name.answered());
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_EQ(offered, std::vector<std::size_t>{queueB});
    const std::vector<std::size_t> both{delivered, queueB}; // the figures' order
    ASSERT_LT(delivered, queueB);
    EXPECT_EQ(series().documentFigures(), both) << "offered again next time";

    QFile file(path + QStringLiteral(".rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    const std::vector<test::RtfPicture> pictures = test::RtfPictures(rtf);
    ASSERT_EQ(pictures.size(), 2u);
    for (const test::RtfPicture& picture : pictures) {
        EXPECT_EQ(picture.format, "pngblip");
        const QImage image = QImage::fromData(picture.data, "PNG");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(picture.picw, picture.pich));
        EXPECT_GT(picture.pichgoal, 0);
    }
    QTextDocument read;
    ReadRtf(rtf, read);
    const QStringList text = read.toPlainText().split(u'\n');
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(
        text[0].startsWith(QStringLiteral("Серия прогонов: 3 прогонов в точке; варьируется: Ёмкость P; "
                                          "seed %1")
                               .arg(Seed)))
        << text[0].toStdString();
    for (const QString& line : series().reportLines()) {
        EXPECT_TRUE(text.contains(line)) << line.toStdString();
    }
    // Its columns are headed by the points' values, not their numbers.
    EXPECT_EQ(
        text.filter(QRegularExpression(QStringLiteral("^ +Ёмкость P = 1 +Ёмкость P = 3 +Разность$"))).size(),
        1)
        << text.join(u'\n').toStdString();
    EXPECT_TRUE(text.filter(QStringLiteral("[1]")).isEmpty());
    const QStringList captions = text.filter(QStringLiteral("Рисунок "));
    ASSERT_EQ(captions.size(), 2);
    EXPECT_TRUE(captions[0].startsWith(QStringLiteral("Рисунок 1. ") + FigureLabel("delivered")));
    EXPECT_TRUE(captions[1].startsWith(QStringLiteral("Рисунок 2. ") + FigureLabel("meanQueueB")));
    EXPECT_TRUE(captions[1].endsWith(QStringLiteral("средние по точкам")));

    // Each picture is its figure's chart: the charts of two figures differ.
    EXPECT_NE(pictures[0].data, pictures[1].data);
    // A file that cannot be made is the window's error; nothing is left.
    try {
        series().saveDocument(dir() + QStringLiteral("/нет/серия.rtf"), both);
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FileNotCreated);
    }
}

// The same parameter first and second would be a series of one axis under
// two names: refused in Russian, whatever the values say.
TEST_F(SeriesWindowTest, TheSameParameterTwiceIsRefusedWithAMessage) {
    planSmallSeries(2);
    ChooseSecond(series(), static_cast<std::size_t>(Field::EP), QStringLiteral("abc"));
    boxes.clear();
    EXPECT_FALSE(series().start());
    EXPECT_FALSE(series().running());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0].text,
        QStringLiteral("Второй параметр — тот же, что первый («Ёмкость P»): выберите другой или «нет»."));
    EXPECT_FALSE(series().result());
}

// A count beyond the box's bound is cut to it, and the window says so.
TEST_F(SeriesWindowTest, ARunsCountBeyondTheBoundSaysItWasCapped) {
    createMainWindow();
    auto& runs = SeriesWidget<QSpinBox>(series(), "SeriesRuns");
    auto& note = SeriesWidget<QLabel>(series(), "SeriesRunsNote");
    SetRunsPerPoint(series(), 99'999'999);
    EXPECT_EQ(runs.value(), MaxRunsPerPoint);
    EXPECT_EQ(note.text(), QStringLiteral("99999999 — больше предела: взято %1").arg(MaxRunsPerPoint));
    EXPECT_EQ(series().plan().runsPerPoint, static_cast<std::uint64_t>(MaxRunsPerPoint));
    SetRunsPerPoint(series(), 30);
    EXPECT_TRUE(note.text().isEmpty());
    SetPrecision(series(), 5.0, 400'000);
    EXPECT_EQ(SeriesWidget<QSpinBox>(series(), "SeriesMaxRuns").value(), MaxRunsPerPoint);
    EXPECT_TRUE(note.text().startsWith(QStringLiteral("400000 — больше предела")));
}

// Results whose fields have changed since, here or in the main window, are
// marked and greyed until the next series.
TEST_F(SeriesWindowTest, ResultsAreMarkedStaleWhenTheirFieldsChange) {
    planSmallSeries(2);
    ASSERT_TRUE(runSeries());
    auto& label = SeriesWidget<QLabel>(series(), "SeriesStale");
    auto& table = SeriesWidget<QTableWidget>(series(), "SeriesTable");
    const QColor normal = table.item(0, 0)->foreground().color();
    EXPECT_FALSE(series().stale());
    EXPECT_TRUE(label.isHidden());
    const auto activate = [this] {
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(&series(), &event);
    };
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<void()> undo;
    } cases[] = {
        {"main window's field", [this] { SetField("edT2", QStringLiteral("7")); },
         [this] { SetField("edT2", QStringLiteral("10")); }},
        {"this window's seed", [this] { SetSeed(series(), Seed + 1); }, [this] { SetSeed(series(), Seed); }},
        {"this window's runs", [this] { SetRunsPerPoint(series(), 3); },
         [this] { SetRunsPerPoint(series(), 2); }},
    };
    const QString t2 = find<QLineEdit>("edT2")->text();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        activate();
        EXPECT_TRUE(series().stale());
        EXPECT_FALSE(label.isHidden());
        EXPECT_EQ(label.text(), QStringLiteral("Итоги устарели: поля изменены после серии"));
        EXPECT_NE(table.item(0, 0)->foreground().color(), normal);
        if (std::string(c.name) == "main window's field") {
            SetField("edT2", t2);
        } else {
            c.undo();
        }
        activate();
        EXPECT_FALSE(series().stale());
        EXPECT_TRUE(label.isHidden());
    }
    SetSeed(series(), Seed + 1);
    EXPECT_TRUE(series().stale());
    ASSERT_TRUE(runSeries());
    EXPECT_FALSE(series().stale()) << "the next series is run with the fields as they are";
    EXPECT_TRUE(label.isHidden());
}

// Tab leaves the table; the arrows move in it. Every control is reached in
// the order of the window, the buttons have mnemonics, and the key that
// starts a series leaves the focus where it can cancel it.
TEST_F(SeriesWindowTest, TheKeyboardReachesEveryControlAndLeavesTheTable) {
    planSmallSeries(2);
    series().show();
    series().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&series()));
    auto& start = SeriesWidget<QPushButton>(series(), "SeriesStart");
    start.setFocus();
    QTest::keyClick(&start, Qt::Key_Space);
    ASSERT_TRUE(WaitFor([this] { return !series().running() && series().result(); }));
    QApplication::processEvents();
    auto& table = SeriesWidget<QTableWidget>(series(), "SeriesTable");
    EXPECT_NE(series().focusWidget(), &table) << "the focus does not fall into the table";

    table.setFocus();
    table.setCurrentCell(0, 0);
    QTest::keyClick(&table, Qt::Key_Down);
    EXPECT_EQ(table.currentRow(), 1) << "the arrows move within the table";
    EXPECT_EQ(series().focusWidget(), &table);
    QTest::keyClick(&table, Qt::Key_Tab);
    EXPECT_NE(series().focusWidget(), &table) << "Tab leaves the table";

    QStringList reached;
    SeriesWidget<QComboBox>(series(), "SeriesParameter").setFocus();
    for (int step = 0; step < 40; ++step) {
        QWidget* focus = series().focusWidget();
        if (reached.contains(focus->objectName())) {
            break;
        }
        reached.append(focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    const QStringList order{"SeriesParameter", "SeriesValues",    "SecondSeriesParameter",
                            "SeriesRuns",      "SeriesPrecision", "SeriesSeed",
                            "SeriesStart",     "SeriesTable",     "SeriesFigure",
                            "SeriesView",      "SeriesCsv",       "SeriesRunsCsv",
                            "SeriesPng",       "SeriesSvg",       "SeriesDocument",
                            "SeriesReport"};
    qsizetype last = -1;
    for (const QString& name : order) {
        const qsizetype at = reached.indexOf(name);
        EXPECT_GT(at, last) << name.toStdString() << " in " << reached.join(u' ').toStdString();
        last = std::max(last, at);
    }
    QStringList mnemonics;
    for (const QPushButton* button : series().findChildren<QPushButton*>()) {
        const QString text = button->text();
        const qsizetype amp = text.indexOf(u'&');
        ASSERT_GE(amp, 0) << text.toStdString();
        mnemonics.append(text.mid(amp + 1, 1).toLower());
    }
    for (const QLabel* label : series().findChildren<QLabel*>()) {
        if (label->buddy() != nullptr) {
            const qsizetype amp = label->text().indexOf(u'&');
            ASSERT_GE(amp, 0) << label->text().toStdString();
            mnemonics.append(label->text().mid(amp + 1, 1).toLower());
        }
    }
    EXPECT_EQ(QSet<QString>(mnemonics.begin(), mnemonics.end()).size(), mnemonics.size())
        << mnemonics.join(u' ').toStdString();

    // Closed from the table and opened again: the focus is not put back in it.
    table.setFocus();
    series().close();
    series().show();
    series().activateWindow();
    QApplication::processEvents();
    EXPECT_NE(series().focusWidget(), &table);
}

// The table takes the width it is given: maximised at 1600 px, the five
// points of «Ёмкость P» 5 to 25 show without scrolling, each headed by its
// value, and the chart keeps its least width.
TEST_F(SeriesWindowTest, AWideWindowShowsEveryPointOfTheTask) {
    createMainWindow(); // the assignment's fields
    Choose(series(), static_cast<std::size_t>(Field::EP), QStringLiteral("5:25:5"));
    SetRunsPerPoint(series(), 20);
    SetSeed(series(), Seed);
    series().resize(1600, 860);
    series().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&series()));
    ASSERT_TRUE(runSeries());
    QApplication::processEvents();
    auto& table = SeriesWidget<QTableWidget>(series(), "SeriesTable");
    ASSERT_EQ(table.columnCount(), 5);
    EXPECT_EQ(table.horizontalScrollBar()->maximum(), 0);
    for (int column = 0; column < 5; ++column) {
        EXPECT_TRUE(table.horizontalHeaderItem(column)->text().startsWith(
            QStringLiteral("Ёмкость P = %1\n").arg(5 * (column + 1))));
    }
    const auto& chart = SeriesWidget<QChartView>(series(), "SeriesChart");
    EXPECT_GE(chart.width(), chart.minimumWidth());
    // The chart is the series' own view, as the batch draws it.
    const SeriesPlan plan = series().plan();
    const SeriesView view(plan.sweepAxes(), plan.runs(), *series().result());
    EXPECT_EQ(PlainTitle(*series().chart()),
              view.meansChart(static_cast<std::size_t>(FigureIndex("reservePercent"))).title);
}

// The theory stands beside the runs: a row under each figure it speaks of,
// its dashed curve over the means, and the sentence on where they part.
TEST_F(SeriesWindowTest, ShowsTheTheoryBesideTheRuns) {
    createMainWindow();
    SetField("edPaket", QStringLiteral("60"));
    // Saturated (ρ ≈ 1.05) and light (ρ ≈ 0.27).
    Choose(series(), static_cast<std::size_t>(Field::T1), QStringLiteral("0,1; 0,4"));
    SetRunsPerPoint(series(), 5);
    SetSeed(series(), Seed);
    ChooseFigure(series(), FigureIndex("meanQueueA"));
    ASSERT_TRUE(runSeries());
    const SeriesPlan plan = series().plan();
    const SeriesView view(plan.sweepAxes(), plan.runs(), *series().result());
    const SeriesTableCells cells = view.cells({}, WithTheory::Yes);

    auto& table = SeriesWidget<QTableWidget>(series(), "SeriesTable");
    ASSERT_EQ(table.rowCount(), cells.rowHeaders.size());
    int theoryRow = -1;
    for (int row = 0; row < table.rowCount(); ++row) {
        EXPECT_EQ(table.verticalHeaderItem(row)->text(), cells.rowHeaders[row]);
        if (cells.rowHeaders[row] == QStringLiteral("теория: ") + FigureLabel("meanQueueA")) {
            theoryRow = row;
        }
    }
    ASSERT_GE(theoryRow, 0);
    EXPECT_EQ(table.item(theoryRow, 0)->text(), QStringLiteral("нет (приближённо): ρ ≥ 1"));
    EXPECT_TRUE(table.item(theoryRow, 1)->text().contains(QStringLiteral("(приближённо): ")))
        << table.item(theoryRow, 1)->text().toStdString();

    auto& note = SeriesWidget<QLabel>(series(), "SeriesTheoryNote");
    EXPECT_FALSE(note.isHidden());
    EXPECT_EQ(note.text(), view.theoryNote());
    EXPECT_TRUE(note.text().contains(QStringLiteral("этап AB перегружен"))) << note.text().toStdString();

    // The chart: the means, then the theory's dashed curve at the light point only.
    QLineSeries* curve = nullptr;
    for (QAbstractSeries* drawn : series().chart()->series()) {
        if (drawn->name() == QStringLiteral("теория")) {
            curve = qobject_cast<QLineSeries*>(drawn);
        }
    }
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->pen().style(), Qt::CustomDashLine);
    ASSERT_EQ(curve->count(), 1);
    EXPECT_DOUBLE_EQ(curve->at(0).x(), 0.4);
    EXPECT_TRUE(series().chart()->legend()->isVisible());
}

// Every save writes the whole file or nothing, and a file that cannot be
// made is the window's one file error.
TEST_F(SeriesWindowTest, EverySaveIsWholeOrGivesTheFileError) {
    planSmallSeries(2);
    ASSERT_TRUE(runSeries());
    const struct {
        const char* name;
        std::function<void(const QString&)> save;
    } saves[] = {
        {"summary.csv", [this](const QString& path) { series().saveCsv(path); }},
        {"runs.csv", [this](const QString& path) { series().saveRunsCsv(path); }},
        {"chart.png", [this](const QString& path) { series().saveChart(path); }},
        {"chart.svg", [this](const QString& path) { series().saveChart(path); }},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        const QString missing = dir() + QStringLiteral("/нет/") + QString::fromLatin1(save.name);
        try {
            save.save(missing);
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::FileNotCreated);
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Cannot create file \"%1\".").arg(missing)))
                << error.message().toStdString();
        }
        const QString path = dir() + u'/' + QString::fromLatin1(save.name);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        ASSERT_NO_THROW(save.save(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_GT(file.size(), 100) << "replaced whole";
        EXPECT_EQ(
            QDir(dir()).entryList(QDir::Files | QDir::Hidden).filter(QString::fromLatin1(save.name)).size(),
            1)
            << "nothing left beside it";
    }
}

// A save proposes a name from what the file holds and the day, without the
// characters some file systems refuse.
TEST(ProposedFileName, IsWhatTheFileHoldsAndTheDate) {
    const QDate day(2027, 1, 3);
    EXPECT_EQ(ProposedFileName(QStringLiteral("вероятность подключ резерв., %"), day, QStringLiteral(".png")),
              QStringLiteral("вероятность подключ резерв 2027-01-03.png"));
    EXPECT_EQ(ProposedFileName(QStringLiteral("Серия Ёмкость P и t2 (мсек)"), day, QStringLiteral(".csv")),
              QStringLiteral("Серия Ёмкость P и t2 мсек 2027-01-03.csv"));
    EXPECT_EQ(ProposedFileName(QStringLiteral("/:*?"), day, QStringLiteral(".rtf")),
              QStringLiteral("2027-01-03.rtf"));
}
} // namespace
} // namespace packetsim::test
