// Whole seeded runs: the statistics of a few hundred default runs, and one
// golden run pinned by its figures.

#include "ModelFixture.h"

#include <cstdio>
#include <gmock/gmock.h>
#include <string>

namespace packetsim::test {
namespace {

// A double as the literal that gives it back to the bit.
std::string HexFloat(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

class SeededRunsTest : public ModelFixture {
  protected:
    // One run with the window's initial parameters, to its end.
    void runDefault(std::uint64_t seed) {
        state = ModelState();
        window.recording = false;
        window.posts.clear();
        // The program's own stream, not the tests' scripted one.
        UniformStream seeded(seed);
        StartRun(state, seeded, window);
        while (window.timer) {
            ModelTick(state, seeded, window);
        }
    }
};

TEST_F(SeededRunsTest, DefaultRunsFollowTheirDistributions) {
    constexpr int runs = 200;
    double intervalMeans = 0;
    double relativeSds = 0;
    std::uint64_t completions = 0;
    std::uint64_t failures = 0;
    for (int seed = 1; seed <= runs; ++seed) {
        runDefault(seed);
        ASSERT_EQ(state.delivered, 200u);
        intervalMeans += state.meanT1;
        // Series 4 and 5 mix normal and reserve durations; the AB series are pure.
        relativeSds += (state.stdT2 / state.meanT2 + state.stdT3 / state.meanT3) / 2;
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
        runDefault(seed);
        EXPECT_EQ(state.failTicksAB1 + state.failTicksAB2 + state.failTicksBC1 + state.failTicksBC2, 0u);
        EXPECT_EQ(state.seriesT2.count + state.seriesT3.count, 200u);
    }
}

// Pins the whole chain of one seed: the stream, the order of its draws and
// every tick rule. Any change to either shows here first.
TEST_F(SeededRunsTest, GoldenDefaultRun) {
    runDefault(20240305);
    EXPECT_EQ(state.modelTime, 2568u);
    EXPECT_EQ(state.delivered, 200u);
    EXPECT_EQ(state.queueSumA, 8791u);
    EXPECT_EQ(state.queueSumB, 33043u);
    // Exact to the bit, as hexadecimal floating literals: a checker that
    // re-runs a run, or a replay from a saved tick, must give these bits and
    // no others, which a comparison within a few ulps would not hold.
    EXPECT_EQ(state.reserveTime, 0x1.1d7146fa3b355p+9);
    const double figures[] = {state.meanT1, state.stdT1, state.meanT2, state.stdT2,
                              state.meanT3, state.stdT3, state.meanT4, state.stdT4,
                              state.meanT5, state.stdT5, state.meanT6, state.stdT6};
    const double golden[] = {0x1.462d8ea281418p+3, 0x1.2d182fb163a0fp+3, 0x1.3f605460f45dp+4,
                             0x1.011ad6dffde1ep+2, 0x1.3fc5602b81f28p+4, 0x1.e7eb6415de147p+1,
                             0x1.69584c2685e1dp+4, 0x1.9271d149a4453p+2, 0x1.6ea1753b59f96p+4,
                             0x1.9f379af4918dfp+2, 0x1.c8b53e5d2b888p+3, 0x1.66f5e449c5e75p+1};
    for (std::size_t i = 0; i < std::size(golden); ++i) {
        EXPECT_EQ(figures[i], golden[i])
            << i << ": " << HexFloat(figures[i]) << " against " << HexFloat(golden[i]);
    }
    EXPECT_EQ(std::vector<std::uint32_t>({state.seriesT1.count, state.seriesT2.count, state.seriesT3.count,
                                          state.seriesT4.count, state.seriesT5.count, state.seriesT6.count}),
              std::vector<std::uint32_t>({200, 102, 101, 100, 101, 40}));
    EXPECT_EQ(std::vector<std::uint32_t>(
                  {state.transfersAB1, state.transfersAB2, state.transfersBC1, state.transfersBC2}),
              std::vector<std::uint32_t>({100, 100, 100, 100}));
    EXPECT_EQ(std::vector<std::uint32_t>(
                  {state.failTicksAB1, state.failTicksAB2, state.failTicksBC1, state.failTicksBC2}),
              std::vector<std::uint32_t>({40, 17, 0, 25}));
    const QStringList report = window.report.mid(1, 15);
    EXPECT_EQ(report, QStringList({
                          "время работы резервной аппаратуры = 570.88",
                          "вероятность подключ резерв. = 22.23%",
                          "средняя длина очередей A = 3.42",
                          "средняя длина очередей B = 12.87",
                          " ---------- СТАТИСТИКА: ------------- ",
                          "t1: среднее знач = 10.19 станд. отклонен = 9.41",
                          "t2: среднее знач = 19.96 станд. отклонен = 4.02",
                          "t3: среднее знач = 19.99 станд. отклонен = 3.81",
                          "t4: среднее знач = 22.58 станд. отклонен = 6.29",
                          "t5: среднее знач = 22.91 станд. отклонен = 6.49",
                          "t6: среднее знач = 14.27 станд. отклонен = 2.80",
                          " ----------------------- ",
                          "затраченное время =  0",
                          "Сбоев АВ1, АВ2, ВС1, ВС2 = 40  17  0  25",
                          "===============================================",
                      }));
}

} // namespace
} // namespace packetsim::test
