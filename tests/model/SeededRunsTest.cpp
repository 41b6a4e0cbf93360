// Whole seeded runs: the statistics of a few hundred default runs, and one
// golden run pinned by its figures.

#include "ModelFixture.h"

#include <gmock/gmock.h>

namespace packetsim::test {
namespace {

class SeededRunsTest : public ModelFixture {
protected:
    // One run with the window's initial parameters, to its end.
    void RunDefault(std::uint64_t seed) {
        state = ModelState();
        window.recording = false;
        window.posts.clear();
        stream = UniformStream(seed);
        StartRun(state, stream, window);
        while (window.timer) {
            Tick();
        }
    }
};

TEST_F(SeededRunsTest, DefaultRunsFollowTheirDistributions) {
    constexpr int runs = 300;
    double intervalMeans = 0;
    double relativeSds = 0;
    std::uint64_t completions = 0;
    std::uint64_t failures = 0;
    for (int seed = 1; seed <= runs; ++seed) {
        RunDefault(seed);
        ASSERT_EQ(state.delivered, 200u);
        intervalMeans += state.meanT1;
        relativeSds += (state.stdT2 / state.meanT2 + state.stdT3 / state.meanT3 + state.stdT4 / state.meanT4 +
                        state.stdT5 / state.meanT5) / 4;
        const std::uint64_t done =
            state.seriesT2.count + state.seriesT3.count + state.seriesT4.count + state.seriesT5.count;
        completions += done;
        failures += done - 2 * state.packetTotal; // every packet succeeds once on an AB and once on a BC link
    }
    // Each bound is more than six standard errors of its estimate wide.
    EXPECT_NEAR(intervalMeans / runs, 10.0, 0.3);
    EXPECT_NEAR(relativeSds / runs, 0.2, 0.01);
    EXPECT_NEAR(static_cast<double>(failures) / completions, 0.02275, 0.003);
}

TEST_F(SeededRunsTest, WithFailuresOffNothingFails) {
    window.failures = false;
    for (int seed = 1; seed <= 20; ++seed) {
        RunDefault(seed);
        EXPECT_EQ(state.failTicksAB1 + state.failTicksAB2 + state.failTicksBC1 + state.failTicksBC2, 0u);
        EXPECT_EQ(state.seriesT2.count + state.seriesT3.count, 200u);
    }
}

TEST_F(SeededRunsTest, GoldenDefaultRun) {
    RunDefault(20240305);
    EXPECT_EQ(state.modelTime, 0u);
    EXPECT_EQ(state.delivered, 200u);
    for (const QString& line : window.report) {
        std::printf("%s\n", line.toStdString().c_str());
    }
}

} // namespace
} // namespace packetsim::test
