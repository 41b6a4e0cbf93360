#include "experiments/OrderedSlots.h"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace packetsim::test {
namespace {

using namespace std::chrono_literals;

// Claims every task the ring lets out, up to `count`.
std::vector<std::uint64_t> ClaimAll(OrderedSlots<int>& slots, std::size_t count) {
    std::vector<std::uint64_t> claimed;
    for (std::size_t i = 0; i < count; ++i) {
        // Needs a free slot and no cancel before it: count must not exceed the free part of the
        // ring.
        claimed.push_back(*slots.claim());
    }
    return claimed;
}

TEST(OrderedSlots, HandsOverOnlyTheResultsReadyInTaskOrder) {
    OrderedSlots<int> slots(100, 8);
    ClaimAll(slots, 8);
    std::vector<int> taken;
    slots.deliver(1, 10);
    slots.deliver(2, 20);
    EXPECT_EQ(slots.takeReady(taken, 1ms), 0u) << "task 0 is still running";
    slots.deliver(0, 0);
    slots.deliver(4, 40);
    EXPECT_EQ(slots.takeReady(taken, 1ms), 3u) << "a batch short of half the ring, after the timeout";
    EXPECT_EQ(taken, (std::vector<int>{0, 10, 20}));
    slots.deliver(3, 30);
    EXPECT_EQ(slots.takeReady(taken, 1ms), 2u);
    // The vector holds only the new batch; the three results taken before are gone from it.
    EXPECT_EQ(taken, (std::vector<int>{30, 40}));
    EXPECT_EQ(slots.finished(), 5u);
}

TEST(OrderedSlots, AWorkerRunsAheadOfTheConsumerByNoMoreThanTheRing) {
    OrderedSlots<int> slots(100, 4);
    const std::vector<std::uint64_t> claimed = ClaimAll(slots, 4);
    EXPECT_EQ(claimed, (std::vector<std::uint64_t>{0, 1, 2, 3}));
    for (const std::uint64_t index : claimed) {
        slots.deliver(index, static_cast<int>(index));
    }
    // The ring is full: a fifth claim would wait until the consumer takes.
    std::vector<int> taken;
    EXPECT_EQ(slots.takeReady(taken, 0ms), 4u);
    // Taking the four results freed their slots, so the next index, 4, comes at once.
    EXPECT_EQ(*slots.claim(), 4u);
}

TEST(OrderedSlots, AfterACancelOnlyTheClaimedTasksAreDueAndTheLastOnesArriveWithoutWaiting) {
    OrderedSlots<int> slots(1000, 64);
    ClaimAll(slots, 3);
    slots.cancel();
    EXPECT_FALSE(slots.claim().has_value());
    EXPECT_EQ(slots.due(), 3u);
    for (int index : {2, 0, 1}) {
        slots.deliver(static_cast<std::uint64_t>(index), int{index});
    }
    std::vector<int> taken;
    const auto start = std::chrono::steady_clock::now();
    // Three results are far less than half of 64, so without the rule for the end of the work this
    // call would sit out its 10 s.
    EXPECT_EQ(slots.takeReady(taken, 10s), 3u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "the end of the work counts as a batch";
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2}));
}

} // namespace
} // namespace packetsim::test
