// The journal's ring: bounded, oldest first, and reset by a new run.

#include "PostingWindow.h"
#include "journal/TickJournal.h"
#include "model/Model.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace packetsim::test {
namespace {

// Every event of a run, told once with room for all and once in a small ring.
TEST(JournalStoreTest, SmallRingKeepsTheNewestEventsInOrder) {
    constexpr std::size_t Small = 7;
    TickJournal all(1U << 16);
    TickJournal small(Small);
    PostingWindow window;
    ModelState state;
    UniformStream stream(5);
    StartRun(state, stream, window);
    while (window.timerEnabled()) {
        // The small journal is driven by hand around the same tick that JournaledTick records in
        // the large one, so both see the same states before and after it. Running the model twice
        // would need a second stream and window.
        small.beforeTick(state);
        JournaledTick(all, state, [&] { ModelTick(state, stream, window); });
        small.afterTick(state);
    }
    // Without more events than the small ring holds nothing would be dropped, and the index
    // subtraction below would wrap.
    ASSERT_GT(all.size(), Small);
    ASSERT_EQ(small.size(), Small);
    EXPECT_EQ(small.capacity(), Small);
    // Relies on the large journal having kept everything, so its size is the number of events
    // told.
    EXPECT_EQ(small.dropped(), all.size() - Small);
    EXPECT_EQ(small.ticks(), all.ticks());
    EXPECT_EQ(small.busyTicks(), all.busyTicks());
    for (std::size_t k = 0; k < Small; ++k) {
        const TickEvent& kept = small.at(k);
        // Lines up the two tails: if the large journal held 100 events, k from 0 to 6 would
        // compare with 93 to 99.
        const TickEvent& told = all.at(all.size() - Small + k);
        EXPECT_EQ(kept.tick, told.tick) << k;
        EXPECT_EQ(kept.kind, told.kind) << k;
        EXPECT_EQ(kept.link, told.link) << k;
        EXPECT_EQ(kept.count, told.count) << k;
    }
}

TEST(JournalStoreTest, NewRunStartsAnEmptyJournal) {
    TickJournal journal;
    PostingWindow window({{Field::T1, QStringLiteral("0")}, {Field::Paket, QStringLiteral("3")}});
    ModelState state;
    UniformStream stream(2);
    for (int run = 0; run < 2; ++run) {
        StartRun(state, stream, window);
        journal.startRun(state);
        for (int tick = 0; tick < 60; ++tick) {
            JournaledTick(journal, state, [&] { ModelTick(state, stream, window); });
        }
        EXPECT_EQ(journal.ticks(), 60U) << run;
        ASSERT_GT(journal.size(), 0U);
        // Ticks 1..51 wait for the first arrival at 52.
        EXPECT_EQ(journal.at(0).tick, 52U) << run;
        EXPECT_EQ(journal.at(0).kind, TickEventKind::Arrival) << run;
    }
}

// A Start that fails part way sets the clock to 0 and starts no run: the
// paused run it leaves goes on with the journal it had.
TEST(JournalStoreTest, ClockSetToZeroWithoutANewRunKeepsTheJournal) {
    TickJournal journal;
    PostingWindow window({{Field::T1, QStringLiteral("0")}, {Field::Paket, QStringLiteral("3")}});
    ModelState state;
    UniformStream stream(2);
    StartRun(state, stream, window);
    journal.startRun(state);
    for (int tick = 0; tick < 60; ++tick) {
        JournaledTick(journal, state, [&] { ModelTick(state, stream, window); });
    }
    const std::size_t kept = journal.size();
    ASSERT_GT(kept, 0U);
    state.modelTime = 0;
    JournaledTick(journal, state, [&] { ModelTick(state, stream, window); });
    EXPECT_EQ(journal.ticks(), 61U);
    EXPECT_GE(journal.size(), kept);
    EXPECT_EQ(journal.at(0).tick, 52U);
}

// An error part way through a tick still leaves its completed steps told.
TEST(JournalStoreTest, TickEndedByAnErrorIsRecorded) {
    TickJournal journal;
    ModelState state;
    state.packetTotal = 5;
    state.queueA = 1;
    state.modelTime = 7;
    journal.beforeTick(state);
    EXPECT_THROW(JournaledTick(journal, state,
                               [&] {
                                   // Acts out the start of a transfer on AB1 by hand: the clock
                                   // moves, a packet leaves queue A, the link turns busy and its
                                   // transfer count rises. The exception then cuts the tick off.
                                   ++state.modelTime;
                                   --state.queueA;
                                   state.busyAB1 = true;
                                   ++state.transfersAB1;
                                   throw std::runtime_error("tick failed");
                               }),
                 std::runtime_error);
    ASSERT_EQ(journal.size(), 1U);
    EXPECT_EQ(journal.at(0).kind, TickEventKind::TransferStarted);
    // The clock had already moved from 7 to 8 when the exception came, so the event belongs to
    // tick 8. The exception must still reach the caller.
    EXPECT_EQ(journal.at(0).tick, 8U);
    EXPECT_EQ(journal.ticks(), 1U);
}

} // namespace
} // namespace packetsim::test
