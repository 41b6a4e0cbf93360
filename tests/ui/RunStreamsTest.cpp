// Where each run begins in the process stream, and the replay's own stream.

#include "ui/RunStreams.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

// Checks the bookkeeping around one process stream: BeginRun hands out that stream and marks each
// run with its number and the uniforms drawn earlier, while BeginReplay works on a stream of its
// own. Draw advances a stream by a known count, so marks can be compared with totals and streams
// with copies.
void Draw(UniformStream& stream, int count) {
    for (int k = 0; k < count; ++k) {
        stream.DrawUniform();
    }
}

TEST(RunStreamsTest, EachRunIsMarkedWithTheUniformsDrawnBeforeIt) {
    RunStreams streams;
    streams.seed(77);
    EXPECT_EQ(streams.seed(), 77u);
    EXPECT_FALSE(streams.lastRun().has_value());
    const int drawnByRun[] = {1234, 0, 57};
    std::uint64_t before = 0;
    for (std::uint64_t run = 1; run <= std::size(drawnByRun); ++run) {
        UniformStream& stream = streams.beginRun();
        EXPECT_EQ(&stream, &streams.process());
        ASSERT_TRUE(streams.lastRun().has_value());
        EXPECT_EQ(streams.lastRun()->number, run);
        EXPECT_EQ(streams.lastRun()->drawnBefore, before);
        Draw(stream, drawnByRun[run - 1]);
        before += static_cast<std::uint64_t>(drawnByRun[run - 1]);
    }
}

TEST(RunStreamsTest, AReplayDrawsWhatItsRunDrewAndLeavesTheProcessStreamAlone) {
    RunStreams streams;
    streams.seed(2026);
    Draw(streams.beginRun(), 300);
    UniformStream& second = streams.beginRun();
    const UniformStream atSecond = second;
    Draw(second, 40);
    const UniformStream afterSecond = streams.process();

    UniformStream& replay = streams.beginReplay();
    EXPECT_NE(&replay, &streams.process());
    EXPECT_EQ(&streams.current(), &replay);
    EXPECT_TRUE(streams.replaying());
    EXPECT_TRUE(replay == atSecond);
    Draw(replay, 25);
    EXPECT_TRUE(streams.process() == afterSecond);
    EXPECT_EQ(streams.lastRun()->number, 2u); // a replay is no run of its own

    EXPECT_EQ(&streams.beginRun(), &streams.process());
    EXPECT_FALSE(streams.replaying());
    EXPECT_EQ(streams.lastRun()->drawnBefore, 340u);
}

TEST(RunStreamsTest, ClockSeedsStayBelowTwoToThe53) {
    RunStreams streams;
    streams.seed(std::nullopt);
    EXPECT_LT(streams.seed(), ClockSeedLimit);
    EXPECT_TRUE(streams.process() == UniformStream(streams.seed()));
}

} // namespace
} // namespace packetsim::test
