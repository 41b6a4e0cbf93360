// Quiet ticks done in one step stop before the next event and short of every
// counter overflow, and the due time is the tick's time test to the last tick.
// That they leave the state and posts of single ticks is TickFormsTest's.

#include "ModelFixture.h"
#include "model/DueTime.h"
#include "model/SilentWindow.h"
#include "model/Stride.h"
#include "support/RaisesAppError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace packetsim::test {
namespace {

constexpr std::uint32_t MaxCount = std::numeric_limits<std::uint32_t>::max();

// A run in the middle of long transfers: AB1 completes at time 1000, the
// other links much later, every packet has arrived; the ticks up to 999 are quiet.
class QuietStretchLimits : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        state = ModelState();
        state.packetTotal = 5;
        state.seriesT1.count = 5; // every packet has arrived
        state.busyAB1 = true;
        state.startAB1 = 400;
        state.durAB1 = 600;
        state.modelTime = 500;
        state.queueA = 3;
        state.queueB1 = 1; // BC1 is busy with another packet
        state.busyBC1 = true;
        state.startBC1 = 450;
        state.durBC1 = 1e6;
        // AB2 and BC2 busy far beyond the stretch, so no idle link has a queue.
        state.busyAB2 = state.busyBC2 = true;
        state.startAB2 = state.startBC2 = 300;
        state.durAB2 = state.durBC2 = 1e7;
        state.seriesT2.resize(8);
        window.timer = true;
        window.recording = false;
        stream = ScriptedStream::seeded(0); // the completion's draws
    }

    // Skips as far as allowed, then ticks singly until an error: whether it was
    // the integer overflow, and the model time it was raised at.
    std::pair<::testing::AssertionResult, std::uint32_t> skipThenTickToOverflow() {
        SkipQuietStretch(state, QuietStretchAhead(state));
        ::testing::AssertionResult raised = RaisesAppError(
            [&] {
                for (int ticks = 0; ticks < 10; ++ticks) {
                    tick();
                }
            },
            ErrorKind::IntegerOverflow);
        return {raised, state.modelTime};
    }
};

TEST_F(QuietStretchLimits, StopsBeforeTheNextEvent) {
    EXPECT_EQ(QuietStretchAhead(state), 499u);
    SkipQuietStretch(state, 499);
    EXPECT_EQ(state.modelTime, 999u);
    EXPECT_EQ(state.queueSumA, 499u * 3);
    EXPECT_EQ(state.queueSumB, 499u * 1);
    EXPECT_EQ(QuietStretchAhead(state), 0u);
    tick();
    EXPECT_FALSE(state.busyAB1); // completed at 1000
    EXPECT_EQ(state.queueB1, 2u);
}

// A stride does the stretch and the tick after it; a limit shorter than the
// stretch, or as long, stops it short of the tick.
TEST_F(QuietStretchLimits, StrideStopsShortOfTheTickAtItsLimit) {
    SilentWindow silent;
    silent.failures = false;
    silent.timer = true;
    UniformStream uniform(1);
    DueTimes due = DueTimesOf(state);
    struct Case {
        std::uint64_t limit;
        Stride stride;
        std::uint32_t timeAfter;
    };
    const Case cases[] = {
        {100, {100, false}, 600},
        {399, {399, false}, 999},
        {NoStretchLimit, {0, true}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit));
        const Stride stride = SilentStride(state, uniform, silent, due, c.limit);
        EXPECT_EQ(stride.stretch, c.stride.stretch);
        EXPECT_EQ(stride.ticked, c.stride.ticked);
        EXPECT_EQ(state.modelTime, c.timeAfter);
    }
    EXPECT_FALSE(state.busyAB1);
    EXPECT_EQ(state.queueB1, 2u);
    EXPECT_EQ(state.queueSumA, 500u * 3);
    EXPECT_EQ(state.queueSumB, 499u * 1 + 2); // the completion's packet counts in its own tick
}

TEST_F(QuietStretchLimits, NothingIsQuietWhenTheNextTickActs) {
    struct Case {
        const char* what;
        void (*change)(ModelState&);
    };
    const Case cases[] = {
        {"idle link with a queue", [](ModelState& s) { s.busyAB1 = false; }},
        {"arrival due",
         [](ModelState& s) {
             s.seriesT1.count = 4;
             s.lastArrivalTime = 490;
             s.arrivalInterval = 10.5;
         }},
        {"all delivered", [](ModelState& s) { s.delivered = 5; }},
        {"transfer due", [](ModelState& s) { s.durAB1 = 100.25; }},
    };
    for (const Case& c : cases) {
        ModelState changed = state;
        c.change(changed);
        EXPECT_EQ(QuietStretchAhead(changed), 0u) << c.what;
    }
}

// Each counter the quiet ticks raise, set close to its limit: the skip stops
// short of it and the single tick after it raises, as single ticks alone would.
TEST_F(QuietStretchLimits, LeavesEveryOverflowToASingleTick) {
    struct Case {
        const char* what;
        void (*change)(ModelState&);
        std::uint32_t quiet;
    };
    const Case cases[] = {
        {"model time",
         [](ModelState& s) {
             s.modelTime = MaxCount - 7;
             s.startAB1 = s.startAB2 = s.startBC1 = s.startBC2 = MaxCount - 10;
         },
         7},
        {"fail ticks",
         [](ModelState& s) {
             s.failedAB1 = true;
             s.failTicksAB1 = MaxCount - 20;
         },
         20},
        {"queue sum A",
         [](ModelState& s) { s.queueSumA = std::numeric_limits<std::uint64_t>::max() - 3 * 30; }, 30},
        {"queue sum B",
         [](ModelState& s) {
             s.queueB2 = 4;
             s.queueSumB = std::numeric_limits<std::uint64_t>::max() - 5 * 40 - 2;
         },
         40},
    };
    for (const Case& c : cases) {
        c.change(state);
        EXPECT_EQ(QuietStretchAhead(state), c.quiet) << c.what;
        ModelState singly = state;
        const auto [raised, time] = skipThenTickToOverflow();
        EXPECT_TRUE(raised) << c.what;
        state = singly;
        EXPECT_TRUE(RaisesAppError(
            [&] {
                for (std::uint32_t ticks = 0; ticks <= c.quiet + 10; ++ticks) {
                    tick();
                }
            },
            ErrorKind::IntegerOverflow))
            << c.what;
        EXPECT_EQ(state.modelTime, time) << c.what;
        SetUp();
    }
}

// The definition: the time is up when now is at or past the sum formed in
// extended precision.
bool ExtendedTimeIsUp(std::uint32_t now, std::uint32_t since, double interval) {
    return static_cast<long double>(now) >=
           static_cast<long double>(since) + static_cast<long double>(interval);
}

struct DueCase {
    std::uint32_t since;
    double interval;
};

// Sums on and close to integers, at both ends of the clock, and intervals
// that are negative, huge, infinite or NaN.
const DueCase DueCases[] = {
    {0, 0},
    {52, 10.5},
    {52, 10.0},
    {100, -3.25},
    {100, -200},
    {7, 0x1p-60},
    {7, 0x1p-30},
    {MaxCount, 0x1p-31},
    {MaxCount, 0x1p-33},
    {MaxCount, 3 + 0x1p-32},
    {MaxCount, 0x1p31 - 0.5},
    {MaxCount, 0x1p31 + 0.5},
    {7, 1 - 0x1p-53},
    {1000, std::nextafter(25.0, 0.0)},
    {1000, std::nextafter(25.0, 30.0)},
    {MaxCount, 0.5},
    {MaxCount - 1, 1},
    {MaxCount - 1, 1 + 0x1p-40},
    {123, 1e300},
    {123, -1e300},
    {123, std::numeric_limits<double>::quiet_NaN()},
    {123, std::numeric_limits<double>::infinity()},
    {123, -std::numeric_limits<double>::infinity()},
    {7, 3 - 0x1p-30},
    {7, 3 - 0x1p-31},
    {7, 3 + 0x1p-29},
    {7, 3 + 0x1p-31},
    {0x80000000u, 0x1p31 - 0x1p-31},
    {MaxCount - 5, 2 - 0x1p-33},
};

TEST(DueTime, IsTheFirstTimeTheExtendedSumIsReached) {
    for (const DueCase& c : DueCases) {
        const std::uint64_t due = DueTime(c.since, c.interval);
        // Near the due time, or at the end of the clock for one never due.
        const std::uint64_t low = std::min<std::uint64_t>(due < 3 ? 0 : due - 3, MaxCount - 3);
        for (std::uint64_t now = low; now <= std::min<std::uint64_t>(due + 3, MaxCount); ++now) {
            const auto time = static_cast<std::uint32_t>(now);
            EXPECT_EQ(ExtendedTimeIsUp(time, c.since, c.interval), now >= due)
                << c.since << " + " << c.interval << " at " << now;
        }
    }
}

// TimeIsUp decides most times without the due time: near it, far from it,
// and at both ends of the clock.
TEST(TimeIsUp, IsTheExtendedComparison) {
    for (const DueCase& c : DueCases) {
        const std::uint64_t due = std::min<std::uint64_t>(DueTime(c.since, c.interval), MaxCount);
        std::vector<std::uint64_t> times = {0, 1, c.since, MaxCount - 1, MaxCount};
        for (std::uint64_t now = due < 3 ? 0 : due - 3; now <= std::min<std::uint64_t>(due + 3, MaxCount);
             ++now) {
            times.push_back(now);
        }
        for (const std::uint64_t now : times) {
            const auto time = static_cast<std::uint32_t>(now);
            EXPECT_EQ(TimeIsUp(time, c.since, c.interval), ExtendedTimeIsUp(time, c.since, c.interval))
                << c.since << " + " << c.interval << " at " << now;
        }
    }
}

} // namespace
} // namespace packetsim::test
