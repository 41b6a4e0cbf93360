#include "experiments/Replication.h"

#include "experiments/TickObserver.h"
#include "model/Model.h"
#include "model/SilentWindow.h"
#include "model/testing/TickForms.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

// The parameters' texts in the fields of the model's own do-nothing window,
// with "." as decimal separator as the batch runner reads them.
SilentWindow WindowFor(const ModelParameters& parameters) {
    SilentWindow window;
    for (const ParameterSpec& parameter : ParameterSpecs()) {
        window.field(parameter.field) = parameters.fieldText(parameter.field);
    }
    return window;
}

ModelParameters WithTexts(std::initializer_list<std::pair<Field, const char*>> changes) {
    ModelParameters parameters = ModelParameters::defaults();
    for (const auto& [field, text] : changes) {
        parameters.texts[static_cast<std::size_t>(field)] = QString::fromUtf8(text);
    }
    return parameters;
}

// The runner against a run ticked one by one and observed after every tick:
// the same figures, however the runner gets through the ticks in which
// nothing happens, and whether it writes the report or not. Busy loads and
// light ones, where most ticks are quiet.
TEST(Replication, RunsTheModelWithAStreamSeededByItsOwnSeed) {
    const ModelParameters parameterSets[] = {
        ModelParameters::defaults(),
        WithTexts({{Field::T1, "2.5"}, {Field::Paket, "40"}}),
        WithTexts({{Field::T2, "3"}, {Field::T4, "-2"}, {Field::EP, "3"}, {Field::T6, "40"}}),
    };
    for (const ModelParameters& parameters : parameterSets) {
        for (const std::uint64_t seed : {0ull, 1ull, 987654321ull}) {
            ModelState state;
            UniformStream stream(seed);
            SilentWindow window = WindowFor(parameters);
            StartRun(state, stream, window);
            TickObserver observer(state);
            while (window.timer) {
                ModelTick(state, stream, window);
                observer.afterTick(state);
            }
            const RunResult result = RunReplication({parameters, QDateTime(), 0}, 3, seed);
            SCOPED_TRACE(seed);
            SCOPED_TRACE(parameters.texts[0].toStdString());
            ASSERT_TRUE(result.finished());
            EXPECT_EQ(result.run, 3u);
            EXPECT_EQ(result.seed, seed);
            EXPECT_EQ(result.modelTime, state.modelTime);
            EXPECT_EQ(result.queueSumA, state.queueSumA);
            EXPECT_EQ(result.queueSumB, state.queueSumB);
            EXPECT_EQ(result.reserveTime, state.reserveTime);
            EXPECT_EQ(result.failTicks[3], state.failTicksBC2);
            EXPECT_EQ((*result.series)[0].mean, state.meanT1);
            EXPECT_EQ((*result.series)[5].std, state.stdT6);
            for (std::size_t link = 0; link < 4; ++link) {
                EXPECT_EQ(result.utilisation[link],
                          static_cast<double>(observer.busyTicks()[link]) / state.modelTime)
                    << link;
            }
            EXPECT_EQ(result.maxQueueA, observer.maxQueueA());
            EXPECT_EQ(result.maxQueueB, observer.maxQueueB());
            EXPECT_EQ(result.reportLines.size(), 17);
            EXPECT_EQ(result.reportLines[13], QStringLiteral("затраченное время =  %1").arg(state.modelTime));

            // Without its report the run is the same run.
            ReplicationSettings figuresOnly{parameters, QDateTime(), 0};
            figuresOnly.keepReport = false;
            const RunResult bare = RunReplication(figuresOnly, 3, seed);
            EXPECT_TRUE(bare.reportLines.isEmpty());
            EXPECT_EQ(bare.modelTime, result.modelTime);
            EXPECT_EQ(bare.queueSumB, result.queueSumB);
            EXPECT_EQ(bare.reserveTime, result.reserveTime);
            ASSERT_TRUE(bare.series.has_value());
            for (std::size_t k = 0; k < 6; ++k) {
                EXPECT_EQ((*bare.series)[k].mean, (*result.series)[k].mean) << k;
                EXPECT_EQ((*bare.series)[k].std, (*result.series)[k].std) << k;
            }
        }
    }
}

TEST(TickObserver, CountsATickBusyWhenTheLinkIsBusyAtItsEndOrCompletedInIt) {
    ModelState state;
    TickObserver observer(state);
    state.busyAB1 = true;     // busy at the end of the tick
    state.seriesT3.count = 1; // AB2 completed (started and ended in this tick)
    state.queueA = 4;
    state.queueB1 = 2;
    state.queueB2 = 3;
    observer.afterTick(state);
    state.busyAB1 = false; // AB1 completed in the second tick
    state.seriesT2.count = 1;
    state.queueA = 1;
    state.queueB1 = 0;
    observer.afterTick(state);
    observer.afterTick(state); // nothing happens in the third
    const std::array<std::uint64_t, 4> expected{2, 1, 0, 0};
    EXPECT_EQ(observer.busyTicks(), expected);
    EXPECT_EQ(observer.maxQueueA(), 4u);
    EXPECT_EQ(observer.maxQueueB(), 5u);
}

} // namespace
} // namespace packetsim::test
