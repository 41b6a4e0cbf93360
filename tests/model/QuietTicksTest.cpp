// Quiet ticks done in one step must leave exactly the state the single ticks
// leave, stop short of every counter overflow, and agree with the tick's own
// time test to the last tick.

#include "model/QuietTicks.h"

#include "ErrorKindOf.h"
#include "ModelFixture.h"
#include "model/PacketFlow.h"

#include <array>
#include <cmath>
#include <limits>
#include <sstream>

namespace packetsim::test {
namespace {

constexpr std::uint32_t MaxCount = std::numeric_limits<std::uint32_t>::max();

// Everything a tick can change, in a comparable form.
struct Snapshot {
    std::uint32_t modelTime, lastArrivalTime;
    double arrivalInterval;
    std::uint32_t queueA, queueB1, queueB2, delivered;
    std::uint64_t queueSumA, queueSumB;
    std::array<bool, 4> busy, failed;
    std::array<std::uint32_t, 4> start, failTicks, transfers;
    std::array<double, 4> duration;
    double reserveDur, reserveTime;
    std::array<std::uint32_t, 6> counts;
    std::array<double, 6> means, stds;
    bool operator==(const Snapshot&) const = default;
};

Snapshot SnapshotOf(const ModelState& s) {
    return {s.modelTime,
            s.lastArrivalTime,
            s.arrivalInterval,
            s.queueA,
            s.queueB1,
            s.queueB2,
            s.delivered,
            s.queueSumA,
            s.queueSumB,
            {s.busyAB1, s.busyAB2, s.busyBC1, s.busyBC2},
            {s.failedAB1, s.failedAB2, s.failedBC1, s.failedBC2},
            {s.startAB1, s.startAB2, s.startBC1, s.startBC2},
            {s.failTicksAB1, s.failTicksAB2, s.failTicksBC1, s.failTicksBC2},
            {s.transfersAB1, s.transfersAB2, s.transfersBC1, s.transfersBC2},
            {s.durAB1, s.durAB2, s.durBC1, s.durBC2},
            s.reserveDur,
            s.reserveTime,
            {s.seriesT1.count, s.seriesT2.count, s.seriesT3.count, s.seriesT4.count, s.seriesT5.count,
             s.seriesT6.count},
            {s.meanT1, s.meanT2, s.meanT3, s.meanT4, s.meanT5, s.meanT6},
            {s.stdT1, s.stdT2, s.stdT3, s.stdT4, s.stdT5, s.stdT6}};
}

std::string Describe(const ModelState& s) {
    std::ostringstream out;
    out << "time " << s.modelTime << " A " << s.queueA << " B " << s.queueB1 << "+" << s.queueB2
        << " delivered " << s.delivered << " sums " << s.queueSumA << "/" << s.queueSumB << " failTicks "
        << s.failTicksAB1 << "," << s.failTicksAB2 << "," << s.failTicksBC1 << "," << s.failTicksBC2;
    return out.str();
}

struct Parameters {
    const char* name;
    std::map<Field, QString> fields;
};

std::map<Field, QString> With(std::map<Field, QString> changes) {
    std::map<Field, QString> fields = DefaultFields();
    for (const auto& [field, text] : changes) {
        fields[field] = text;
    }
    return fields;
}

void PrintTo(const Parameters& parameters, std::ostream* out) {
    *out << parameters.name;
}

class QuietTicksEquivalence : public ModelFixture, public ::testing::WithParamInterface<Parameters> {};

// One run ticked singly and one that skips every quiet stretch, side by side:
// after each tick of the skipping run the two states must be equal.
TEST_P(QuietTicksEquivalence, SkippingLeavesTheStateOfSingleTicks) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        RecordingWindow single;
        RecordingWindow skipping;
        single.fields = skipping.fields = GetParam().fields;
        single.recording = skipping.recording = false;
        ModelState singleState;
        ModelState skippingState;
        UniformStream singleStream(seed);
        UniformStream skippingStream(seed);
        StartRun(singleState, singleStream, single);
        StartRun(skippingState, skippingStream, skipping);
        std::uint64_t skipped = 0;
        while (skipping.timer) {
            const std::uint32_t quiet = QuietTicksAhead(skippingState);
            SkipQuietTicks(skippingState, quiet);
            skipped += quiet;
            ModelTick(skippingState, skippingStream, skipping);
            while (singleState.modelTime < skippingState.modelTime) {
                ASSERT_TRUE(single.timer) << Describe(singleState);
                ModelTick(singleState, singleStream, single);
            }
            ASSERT_TRUE(SnapshotOf(singleState) == SnapshotOf(skippingState))
                << "seed " << seed << "\nsingle:   " << Describe(singleState)
                << "\nskipping: " << Describe(skippingState);
        }
        EXPECT_FALSE(single.timer);
        EXPECT_EQ(single.report, skipping.report);
        // The comparison is only worth something when stretches were skipped.
        if (singleState.modelTime > 200) {
            EXPECT_GT(skipped, 0u) << "seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, QuietTicksEquivalence,
    ::testing::Values(
        Parameters{"initial", With({})},
        // Short transfers fail often and overlap arrivals.
        Parameters{"shortTransfers",
                   With({{Field::T2, "3"}, {Field::T3, "2"}, {Field::T4, "1,5"}, {Field::T5, "2"}})},
        // A low threshold keeps the reserve path engaged.
        Parameters{"reserve",
                   With({{Field::EP, "2"}, {Field::T4, "40"}, {Field::T5, "45"}, {Field::T6, "7"}})},
        // Negative and zero means: transfers that complete in the tick they start.
        Parameters{"instantTransfers", With({{Field::T4, "-3"}, {Field::T5, "0"}})},
        Parameters{"arrivalEveryTick", With({{Field::T1, "0"}})},
        Parameters{"longGaps", With({{Field::T1, "3,7"}, {Field::T2, "250"}, {Field::Paket, "50"}})},
        Parameters{"noPackets", With({{Field::Paket, "0"}})}),
    [](const ::testing::TestParamInfo<Parameters>& info) { return std::string(info.param.name); });

// A run in the middle of long transfers: AB1 completes at time 1000, the
// other links much later, every packet has arrived; the ticks up to 999 are quiet.
class QuietTicksLimits : public ModelFixture {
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
        state.seriesT2.Resize(8);
        window.timer = true;
        window.recording = false;
    }

    // Skips as far as allowed, then ticks singly until an error: the kind raised
    // and the model time it was raised at.
    std::pair<ErrorKind, std::uint32_t> SkipThenTickToError() {
        SkipQuietTicks(state, QuietTicksAhead(state));
        const ErrorKind kind = KindOf([&] {
            for (int tick = 0; tick < 10; ++tick) {
                Tick();
            }
        });
        return {kind, state.modelTime};
    }
};

TEST_F(QuietTicksLimits, StopsBeforeTheNextEvent) {
    EXPECT_EQ(QuietTicksAhead(state), 499u);
    SkipQuietTicks(state, 499);
    EXPECT_EQ(state.modelTime, 999u);
    EXPECT_EQ(state.queueSumA, 499u * 3);
    EXPECT_EQ(state.queueSumB, 499u * 1);
    EXPECT_EQ(QuietTicksAhead(state), 0u);
    Tick();
    EXPECT_FALSE(state.busyAB1); // completed at 1000
    EXPECT_EQ(state.queueB1, 2u);
}

TEST_F(QuietTicksLimits, NothingIsQuietWhenTheNextTickActs) {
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
        EXPECT_EQ(QuietTicksAhead(changed), 0u) << c.what;
    }
}

// Each counter the quiet ticks raise, set close to its limit: the skip stops
// short of it and the single tick after it raises, as single ticks alone would.
TEST_F(QuietTicksLimits, LeavesEveryOverflowToASingleTick) {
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
        EXPECT_EQ(QuietTicksAhead(state), c.quiet) << c.what;
        ModelState singly = state;
        const auto [kind, time] = SkipThenTickToError();
        EXPECT_EQ(kind, ErrorKind::IntegerOverflow) << c.what;
        state = singly;
        const ErrorKind singleKind = KindOf([&] {
            for (std::uint32_t tick = 0; tick <= c.quiet + 10; ++tick) {
                Tick();
            }
        });
        EXPECT_EQ(singleKind, ErrorKind::IntegerOverflow) << c.what;
        EXPECT_EQ(state.modelTime, time) << c.what;
        SetUp();
    }
}

TEST(DueTime, AgreesWithTheTickTimeTest) {
    struct Case {
        std::uint32_t since;
        double interval;
    };
    const Case cases[] = {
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
    };
    for (const Case& c : cases) {
        const std::uint64_t due = DueTime(c.since, c.interval);
        const std::uint64_t low = due < 3 ? 0 : due - 3;
        for (std::uint64_t now = low; now <= std::min<std::uint64_t>(due + 3, MaxCount); ++now) {
            EXPECT_EQ(TimeIsUp(static_cast<std::uint32_t>(now), c.since, c.interval), now >= due)
                << c.since << " + " << c.interval << " at " << now;
        }
    }
}

} // namespace
} // namespace packetsim::test
