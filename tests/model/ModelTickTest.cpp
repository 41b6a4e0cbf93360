// Tick rules beyond a single packet's road: errors, full series, restarts.

#include "ModelFixture.h"
#include "model/PacketFlow.h"
#include "support/RaisesAppError.h"
#include "text/AppError.h"

#include <functional>
#include <gmock/gmock.h>
#include <limits>

namespace packetsim::test {
namespace {

class ModelTickTest : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        window.fields[Field::T1] = "0";
        window.fields[Field::Paket] = "1";
    }
    // Both links of each pair busy until far in the future, so queues stay put.
    void holdAllLinks() {
        for (const LinkBinding& link : Links) {
            state.*link.busy = true;
            state.*link.start = 0;
            state.*link.duration = 1e6;
        }
    }
};

TEST_F(ModelTickTest, ModelTimeOverflowWrapsAndEndsTheTick) {
    start(StartDraws());
    state.modelTime = std::numeric_limits<std::uint32_t>::max();
    EXPECT_TRUE(RaisesAppError([&] { tick(); }, ErrorKind::IntegerOverflow));
    EXPECT_EQ(state.modelTime, 0u);
    EXPECT_TRUE(window.take().empty());
}

TEST_F(ModelTickTest, QueueSumAWrapsButQueueSumBKeepsItsValueOnOverflow) {
    start(StartDraws());
    holdAllLinks();
    state.seriesT1.count = 1;
    state.queueA = 1;
    state.queueSumA = std::numeric_limits<std::uint64_t>::max();
    EXPECT_TRUE(RaisesAppError([&] { tick(); }, ErrorKind::IntegerOverflow));
    EXPECT_EQ(state.queueSumA, 0u);

    state.queueA = 0;
    state.queueB1 = 1;
    state.queueB2 = 1;
    state.queueSumB = std::numeric_limits<std::uint64_t>::max() - 1;
    EXPECT_TRUE(RaisesAppError([&] { tick(); }, ErrorKind::IntegerOverflow));
    EXPECT_EQ(state.queueSumB, std::numeric_limits<std::uint64_t>::max() - 1);
}

TEST_F(ModelTickTest, AFullLinkSeriesGrowsInsteadOfRefusingTheCompletion) {
    start(StartDraws().success().atMean());
    DurationSeries& series = state.seriesT2;
    series.index = series.count = series.length();
    state.seriesT1.count = 1;
    state.busyAB1 = true;
    state.startAB1 = 0;
    state.durAB1 = 5;
    state.modelTime = 4;
    tick();
    EXPECT_EQ(series.length(), 22u);
    EXPECT_EQ(series.count, 12u);
    EXPECT_EQ(series.samples()[11], 5.0);
    EXPECT_EQ(state.queueB1, 1u);
}

TEST_F(ModelTickTest, AFullArrivalSeriesRefusesTheArrivalMidway) {
    start(StartDraws());
    state.seriesT1.index = state.seriesT1.length();
    state.modelTime = 51;
    EXPECT_TRUE(RaisesAppError([&] { tick(); }, ErrorKind::OutOfRange));
    EXPECT_EQ(state.lastArrivalTime, 52u);
    EXPECT_EQ(state.queueA, 1u);
    EXPECT_EQ(state.seriesT1.count, 0u);
    EXPECT_TRUE(window.take().empty()); // ended before UM_TIME
}

TEST_F(ModelTickTest, AfterTheRunTheEmptySeriesRefuseACompletion) {
    start(StartDraws().uniform(0.25).success().atMean().success().atMean());
    tickTo(98);
    ASSERT_FALSE(window.timer);
    state.busyAB1 = true;
    state.startAB1 = 0;
    window.take();
    EXPECT_TRUE(RaisesAppError([&] { CompleteTransfer(state, stream, window, BindingOf(Link::AB1)); },
                               ErrorKind::OutOfRange));
    EXPECT_TRUE(state.busyAB1);
    EXPECT_TRUE(window.take().empty());
}

TEST_F(ModelTickTest, ToggledFailuresTakeEffectAtTheNextCompletion) {
    start(StartDraws().uniform(0.25).failure().atMean());
    tickTo(71);
    window.failures = false;
    tick();
    EXPECT_FALSE(state.failedAB1);
    window.failures = true;
    tickTo(92);
    EXPECT_EQ(state.failTicksAB1, 0u);
    EXPECT_EQ(state.failTicksBC1, 0u);
    EXPECT_TRUE(state.busyBC1);
    EXPECT_EQ(stream.scriptRemaining(), 0u);
}

TEST_F(ModelTickTest, StartDuringARunBeginsAnew) {
    window.fields[Field::Paket] = "50";
    window.fields[Field::T1] = "0,1";
    stream = ScriptedStream::seeded(11);
    StartRun(state, stream, window);
    tickTo(300);
    ASSERT_GT(state.transfersAB1, 0u);
    StartRun(state, stream, window);
    EXPECT_EQ(state.modelTime, 0u);
    EXPECT_EQ(state.queueA + state.queueB1 + state.queueB2 + state.delivered, 0u);
    EXPECT_EQ(state.transfersAB1 + state.transfersBC2 + state.failTicksAB1, 0u);
    EXPECT_EQ(state.queueSumA + state.queueSumB, 0u);
    EXPECT_EQ(state.seriesT2.count + state.seriesT2.index, 0u);
    EXPECT_FALSE(state.busyAB1 || state.busyAB2 || state.busyBC1 || state.busyBC2);
    while (window.timer) {
        tick();
    }
    EXPECT_EQ(state.delivered, 50u);
    EXPECT_EQ(state.seriesT1.count, 50u);
    EXPECT_EQ(window.report.size(), 17); // no report for the abandoned run
}

TEST_F(ModelTickTest, StartAfterAFinishedRunSizesTheSeriesAnewAndKeepsTheResults) {
    window.fields[Field::Paket] = "3";
    stream = ScriptedStream::seeded(5);
    StartRun(state, stream, window);
    while (window.timer) {
        tick();
    }
    const double meanT2 = state.meanT2;
    ASSERT_GT(meanT2, 0);
    window.fields[Field::Paket] = "7";
    StartRun(state, stream, window);
    EXPECT_EQ(state.seriesT3.length(), 17u);
    EXPECT_EQ(state.meanT2, meanT2);
    EXPECT_FALSE(state.firstReport);
    while (window.timer) {
        tick();
    }
    EXPECT_EQ(window.report.size(), 34); // the second report below the first
    EXPECT_EQ(window.formattedHeads, (std::vector<int>{100000, 100000}));
}

TEST_F(ModelTickTest, AStateMixedByAFailedStartNeverLeavesItsSeries) {
    window.fields[Field::Paket] = "40";
    window.fields[Field::T1] = "0,1";
    stream = ScriptedStream::seeded(8);
    StartRun(state, stream, window);
    tickTo(350);
    ASSERT_GT(state.seriesT1.count, 11u);
    ASSERT_TRUE(state.busyAB1 || state.busyAB2 || state.busyBC1 || state.busyBC2);
    window.fields[Field::Paket] = "1";
    window.fields[Field::Temp] = "x";
    EXPECT_TRUE(RaisesAppError([&] { StartRun(state, stream, window); }, ErrorKind::FloatTextRejected));
    ASSERT_TRUE(window.timer); // the old timer keeps running
    int errors = 0;
    for (int ticks = 0; ticks < 5000 && window.timer; ++ticks) {
        try {
            tick();
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::OutOfRange);
            ++errors;
        }
    }
    EXPECT_GT(errors, 0); // the statistics refuse counts beyond the new length
}

} // namespace
} // namespace packetsim::test
