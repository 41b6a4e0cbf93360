// «Графики прогона»: the queue chart follows the run, the histograms come at
// its end, and nothing is redrawn while no run goes.

#include "MainWindowFixture.h"
#include "charts/ChartTitle.h"
#include "charts/TimeSeriesChart.h"
#include "support/DrawnTexts.h"
#include "ui/MechanicsCommands.h"
#include "ui/RunChartsWindow.h"
#include "ui/RunRecorder.h"
#include "ui/RunSession.h"
#include "ui/TickStepper.h"

#include <QChartView>
#include <QCheckBox>
#include <QLineSeries>
#include <QXYSeries>

namespace packetsim::test {
namespace {

class RunChartsTest : public MainWindowTest {
  protected:
    void StartRun(int packets, const char* tick = "0,001") {
        setClientField("edPaket", QString::number(packets));
        setClientField("edTemp", QString::fromLatin1(tick));
        QTest::mouseClick(find<QPushButton>("btnStart"), Qt::LeftButton);
    }
    RunChartsWindow& charts() { return main().runCharts(); }
    MechanicsCommands& mechanics() {
        auto* found = client().findChild<MechanicsCommands*>();
        if (found == nullptr) {
            found = new MechanicsCommands(session(), client(), &client());
        }
        return *found;
    }
    // A run of the same stream each time, paused at its start with failures on.
    void StartSeededRun() {
        session().streams().seed(11);
        find<QCheckBox>("cbSboi")->setChecked(true);
        // Short transfers fail often.
        setClientField("edT2", QStringLiteral("3"));
        setClientField("edT3", QStringLiteral("2"));
        StartRun(150);
        find<QPushButton>("btnStop")->click();
    }
    void StepTo(std::uint32_t tick) { mechanics().stepper().stepToTime(tick); }
    void TravelTo(std::uint32_t tick) { session().travelTo(tick, client()); }
    // The queue lines as the window draws them now.
    std::array<QList<QPointF>, 2> Drawn() { return {queueLine(0).points(), queueLine(1).points()}; }
    // The same after a redraw of everything recorded (shown again).
    std::array<QList<QPointF>, 2> Redrawn() {
        charts().hide();
        charts().show();
        return Drawn();
    }
    const QLineSeries& queueLine(std::size_t k) { return charts().queueChart().line(k); }
};

TEST_F(RunChartsTest, TheCommandOpensAWindowThatIsNotModal) {
    createMainWindow(7);
    command("actRunCharts")->trigger();
    EXPECT_TRUE(charts().isVisible());
    EXPECT_FALSE(charts().isModal());
    EXPECT_TRUE(charts().isWindow());
}

TEST_F(RunChartsTest, TheQueueChartGrowsWhileTheRunGoesAndEndsAtItsState) {
    createMainWindow(7);
    command("actRunCharts")->trigger();
    StartRun(60, "0,002");
    // Drawn during the run, not only at its end.
    ASSERT_TRUE(WaitFor([&] { return queueLine(0).count() > 4 && !clientRunFinished(); }));
    EXPECT_TRUE(charts().redrawing());
    EXPECT_FALSE(charts().histogramsShown());
    ASSERT_TRUE(WaitFor([&] { return clientRunFinished(); }));
    const ModelState& state = WindowTest::state();
    EXPECT_DOUBLE_EQ(queueLine(0).points().back().y(), state.queueA);
    EXPECT_DOUBLE_EQ(queueLine(1).points().back().y(), state.queueB1 + state.queueB2);
    // Step lines: time never goes back, and a change is a vertical step.
    for (std::size_t k = 0; k < 2; ++k) {
        const QList<QPointF> points = queueLine(k).points();
        for (qsizetype i = 1; i < points.size(); ++i) {
            ASSERT_LE(points[i - 1].x(), points[i].x());
            ASSERT_TRUE(points[i - 1].x() == points[i].x() || points[i - 1].y() == points[i].y());
        }
        EXPECT_LE(points.back().x(), state.modelTime);
    }
    EXPECT_FALSE(charts().redrawing()); // no run, no redraws
}

TEST_F(RunChartsTest, AtTheEndEachHistogramHoldsItsSeries) {
    createMainWindow(7);
    command("actRunCharts")->trigger();
    StartRun(40);
    ASSERT_TRUE(WaitFor([&] { return clientRunFinished(); }));
    ASSERT_TRUE(charts().histogramsShown());
    const ModelState& state = WindowTest::state();
    const std::uint32_t counts[] = {state.seriesT1.count, state.seriesT2.count, state.seriesT3.count,
                                    state.seriesT4.count, state.seriesT5.count, state.seriesT6.count};
    for (std::size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const QChart* chart = charts().histogramView(k).chart();
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(PlainTitle(*chart).startsWith(QStringLiteral("t%1:").arg(k + 1)));
        const QList<QAbstractSeries*> series = chart->series();
        ASSERT_FALSE(series.isEmpty());
        // The bars' legend names the run's count of values; the density is drawn last.
        if (counts[k] > 0) {
            ASSERT_EQ(series.size(), 2);
            EXPECT_EQ(series[0]->name(), QStringLiteral("прогон (%1)").arg(counts[k]));
        }
        EXPECT_FALSE(series.back()->name().isEmpty());
    }
    EXPECT_TRUE(charts().histogramView(0).chart()->series().back()->name().contains(QStringLiteral("10")));
}

// With a low reserve threshold many BC transfers take the reserve path and
// last a draw of t6: each engagement gives one such value to t4 or t5, and
// their curves are the mixture of both laws by those counts.
TEST_F(RunChartsTest, TheCurvesOfT4AndT5MixTheReserveDurationsIn) {
    createMainWindow(7);
    setClientField("edEP", QStringLiteral("2"));
    setClientField("edT6", QStringLiteral("10"));
    command("actRunCharts")->trigger();
    StartRun(80);
    ASSERT_TRUE(WaitFor([&] { return clientRunFinished(); }));
    const ModelState& state = WindowTest::state();
    const auto reserve = main().runRecorder().reserveDurations();
    EXPECT_GT(reserve[0], 0u);
    EXPECT_GT(reserve[1], 0u);
    EXPECT_EQ(reserve[0] + reserve[1], state.seriesT6.count);
    EXPECT_LT(reserve[0], state.seriesT4.count);
    const QString law = QStringLiteral("%1 × N(μ = 25; σ = 5) + %2 × N(μ = 10; σ = 2)")
                            .arg(state.seriesT4.count - reserve[0])
                            .arg(reserve[0]);
    // Too long for the legend of a small chart: the legend says it is a
    // mixture, the line under the title and the view's tooltip write it out,
    // and nothing drawn is cut.
    const QChartView& t4 = charts().histogramView(3);
    EXPECT_EQ(t4.chart()->series().back()->name(), QStringLiteral("смесь законов"));
    EXPECT_EQ(PlainTitle(*t4.chart()), QStringLiteral("t4: передача BC1\n") + law);
    EXPECT_EQ(t4.toolTip(), law);
    for (const QString& text : DrawnTexts(*t4.chart())) {
        EXPECT_FALSE(text.contains(QStringLiteral("...")))
            << DrawnTexts(*t4.chart()).join(u"|").toStdString() << t4.size().width();
    }
    // The curve rises again near t6's mean: two peaks, not N(25; 5)'s one.
    const auto* curve = static_cast<const QXYSeries*>(charts().histogramView(3).chart()->series().back());
    int peaks = 0;
    const QList<QPointF> points = curve->points();
    for (qsizetype i = 1; i + 1 < points.size(); ++i) {
        peaks += points[i].y() > points[i - 1].y() && points[i].y() >= points[i + 1].y() ? 1 : 0;
    }
    EXPECT_EQ(peaks, 2);
}

TEST_F(RunChartsTest, ItFollowsTheNextRunAndRecordsWhileHidden) {
    createMainWindow(7);
    StartRun(30);
    ASSERT_TRUE(WaitFor([&] { return clientRunFinished(); }));
    EXPECT_FALSE(charts().redrawing()); // hidden: recorded, not drawn
    command("actRunCharts")->trigger();
    EXPECT_TRUE(charts().histogramsShown()); // the run that ended while it was hidden
    EXPECT_GT(queueLine(0).count(), 2);
    StartRun(30, "0,005");
    EXPECT_FALSE(charts().histogramsShown());
    EXPECT_LE(queueLine(0).count(), 2); // the new run's chart starts empty
    EXPECT_TRUE(charts().windowTitle().endsWith(QStringLiteral("прогон 2")));
    find<QPushButton>("btnStop")->click(); // paused: no redraws
    EXPECT_FALSE(charts().redrawing());
}

// Going back and on in a run, the queue chart tells the history as it now
// stands: a failures box changed at a past tick drops the old future, and a
// jump draws the ticks it went through, as a run stepped straight there does.
TEST_F(RunChartsTest, TheQueueChartFollowsTravelsInTheRun) {
    createMainWindow(7);
    command("actRunCharts")->trigger();

    StartSeededRun();
    StepTo(300);
    const auto straight300 = Redrawn();
    StepTo(700);
    const auto straight700 = Redrawn();

    StartSeededRun();
    StepTo(300);
    find<QCheckBox>("cbSboi")->setChecked(false);
    StepTo(700);
    const auto forked700 = Redrawn();
    ASSERT_NE(forked700, straight700); // the failures matter in this run
    StepTo(1200);
    ASSERT_EQ(WindowTest::state().modelTime, 1200U);
    const auto forked1200 = Redrawn();

    StartSeededRun();
    StepTo(700);
    TravelTo(300);
    EXPECT_EQ(Drawn(), straight300); // drawn at once, cut back to the tick
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_LE(Drawn()[k].back().x(), 300);
    }
    find<QCheckBox>("cbSboi")->setChecked(false);
    StepTo(700);
    EXPECT_EQ(Redrawn(), forked700);
    // Back before the fork and on past the furthest tick in one jump.
    TravelTo(500);
    TravelTo(1200);
    EXPECT_EQ(Drawn(), forked1200);
    EXPECT_EQ(Redrawn(), forked1200);
}

} // namespace
} // namespace packetsim::test
