// The run's life as the model tells it: each event at its moment among the
// window calls, the duration series whole at "ending", and a Start or a tick
// that raises.

#include "ModelFixture.h"
#include "model/DurationSeriesTable.h"
#include "results/SeriesStatistics.h"
#include "text/AppError.h"

#include <algorithm>
#include <array>
#include <gmock/gmock.h>
#include <limits>
#include <string>
#include <vector>

namespace packetsim::test {
namespace {

using ::testing::ElementsAre;

// Writes each event into the window's record of calls, where it was told.
class LifeRecorder : public RunObserver {
  public:
    explicit LifeRecorder(RecordingWindow& window) : window_(window) {}

    void runStarted(const ModelState&) override { note("started"); }
    void startFailed(const ModelState&) override { note("start failed"); }
    void tickDone(const ModelState&) override { note("tick done"); }
    void runEnding(const ModelState&) override { note("ending"); }
    void runFinished(const ModelState&) override { note("finished"); }

  private:
    void note(const char* event) { window_.calls.emplace_back(event); }
    RecordingWindow& window_;
};

// What the series hold when the run is told to be ending: their lengths and
// the values counted.
class SeriesTaker : public RunObserver {
  public:
    void runEnding(const ModelState& state) override {
        ++endings;
        for (std::size_t k = 0; k < DurationSeriesCount; ++k) {
            const DurationSeries& series = state.*DurationSeriesTable[k].series;
            lengths[k] = series.samples().size();
            counts[k] = series.count;
            const std::size_t kept = std::min<std::size_t>(series.count, lengths[k]);
            values[k].assign(series.samples().begin(), series.samples().begin() + kept);
        }
    }
    void runFinished(const ModelState& state) override {
        for (std::size_t k = 0; k < DurationSeriesCount; ++k) {
            lengthsAtFinish[k] = (state.*DurationSeriesTable[k].series).samples().size();
        }
    }

    int endings = 0;
    std::array<std::size_t, DurationSeriesCount> lengths{};
    std::array<std::size_t, DurationSeriesCount> lengthsAtFinish{};
    std::array<std::uint32_t, DurationSeriesCount> counts{};
    std::array<std::vector<double>, DurationSeriesCount> values;
};

class RunObserverTest : public ModelFixture {
  protected:
    // A seeded run with the window's fields, to its end, told to `observer`.
    void run(std::uint64_t seed, RunObserver& observer) {
        UniformStream seeded(seed);
        StartRun(state, seeded, window, observer);
        while (window.timer) {
            ModelTick(state, seeded, window, observer);
        }
    }
};

TEST_F(RunObserverTest, EachEventComesAtItsStepAmongTheWindowCalls) {
    window.fields[Field::Paket] = "3";
    LifeRecorder life(window);
    UniformStream seeded(7);
    StartRun(state, seeded, window, life);
    std::vector<std::string> calls = window.take();
    ASSERT_GE(calls.size(), 2U);
    EXPECT_THAT(std::vector<std::string>(calls.end() - 2, calls.end()),
                ElementsAre("post UM_OUTPUT_C", "started"));

    std::uint32_t ticks = 0;
    while (window.timer) {
        ModelTick(state, seeded, window, life);
        ++ticks;
        calls = window.take();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), "tick done") << "tick " << state.modelTime;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "tick done"), 1) << "tick " << state.modelTime;
    }
    EXPECT_EQ(ticks, state.modelTime);
    // The last tick: ending before FinishRun's first call, finished after its
    // last, then the tick's end.
    const auto ending = std::find(calls.begin(), calls.end(), "ending");
    ASSERT_NE(ending, calls.end());
    ASSERT_LT(ending + 1, calls.end());
    EXPECT_EQ(*(ending + 1), "timer off");
    EXPECT_THAT(std::vector<std::string>(calls.end() - 3, calls.end()),
                ElementsAre("stop off", "finished", "tick done"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "finished"), 1);
}

// The run charts take the series at "ending". Were they released, or the
// statistics computed from other values, before it, this fails.
TEST_F(RunObserverTest, AtEndingTheSeriesHoldEveryValueTheStatisticsAreMadeOf) {
    window.recording = false;
    for (const std::uint64_t seed : {1U, 2U, 3U, 20261216U}) {
        SCOPED_TRACE(seed);
        state = ModelState();
        SeriesTaker taker;
        run(seed, taker);
        ASSERT_EQ(taker.endings, 1);
        for (std::size_t k = 0; k < DurationSeriesCount; ++k) {
            SCOPED_TRACE(k + 1);
            const DurationFigures& figures = DurationSeriesTable[k];
            EXPECT_EQ(taker.counts[k], (state.*figures.series).count);
            EXPECT_GE(taker.lengths[k], taker.counts[k]);
            EXPECT_GT(taker.lengths[k], 0U);
            EXPECT_EQ(taker.lengthsAtFinish[k], 0U) << "FinishRun releases the series";
            ASSERT_EQ(taker.values[k].size(), taker.counts[k]);
            double mean = -1;
            double std = -1;
            SeriesStatistics(taker.values[k], taker.counts[k], mean, std);
            EXPECT_EQ(mean, state.*figures.mean);
            EXPECT_EQ(std, state.*figures.std);
        }
        // Inter-arrival times and both AB links' durations of every packet.
        EXPECT_GE(taker.counts[0], state.packetTotal);
        EXPECT_GE(taker.counts[1] + taker.counts[2], state.packetTotal);
    }
}

// A Start that stops at a field tells only that; the same window with the
// field mended starts a run.
TEST_F(RunObserverTest, AFailedStartTellsStartFailedAndNothingElse) {
    const std::pair<Field, const char*> bad[] = {
        {Field::T1, "0.1"}, {Field::Paket, "268435446"}, {Field::Temp, "x"}};
    for (const auto& [field, text] : bad) {
        SCOPED_TRACE(text);
        RecordingWindow fresh;
        fresh.fields[field] = text;
        LifeRecorder life(fresh);
        stream = StartDraws().stream();
        EXPECT_THROW(StartRun(state, stream, fresh, life), AppError);
        const std::vector<std::string> calls = fresh.take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "start failed"), 1);
        EXPECT_EQ(calls.back(), "start failed");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "started"), 0);

        fresh.fields = DefaultFields();
        stream = StartDraws().stream();
        StartRun(state, stream, fresh, life);
        EXPECT_EQ(fresh.take().back(), "started");
    }
}

// The queue sum overflows in the tick's last step, after its posts.
TEST_F(RunObserverTest, ATickThatRaisesTellsNothing) {
    start(StartDraws());
    LifeRecorder life(window);
    state.queueA = 3; // the AB links take two of them
    state.queueSumA = std::numeric_limits<std::uint64_t>::max();
    UniformStream seeded(1);
    EXPECT_THROW(ModelTick(state, seeded, window, life), AppError);
    const std::vector<std::string> calls = window.take();
    EXPECT_THAT(calls, ::testing::Contains("post UM_TIME"));
    EXPECT_THAT(calls, ::testing::Not(::testing::Contains("tick done")));
}

} // namespace
} // namespace packetsim::test
