// The tick's inline counter arithmetic against the guards it stands in for:
// the same values, and the same wrap and error at the edges.

#include "model/CheckedIncrement.h"

#include "support/RaisesAppError.h"

#include <cstdint>
#include <limits>

namespace packetsim::test {
namespace {

constexpr std::uint32_t Max = std::numeric_limits<std::uint32_t>::max();

TEST(CheckedCounters, StepLikeTheGuardsAndWrapAndRaiseAtTheEdges) {
    for (const std::uint32_t value : {0u, 1u, 77u, Max - 1, Max}) {
        std::uint32_t fast = value;
        std::uint32_t guarded = value;
        if (value == Max) {
            EXPECT_TRUE(RaisesAppError([&] { CheckedIncrement(fast); }, ErrorKind::IntegerOverflow));
            EXPECT_TRUE(RaisesAppError([&] { Increment(guarded); }, ErrorKind::IntegerOverflow));
        } else {
            CheckedIncrement(fast);
            Increment(guarded);
        }
        EXPECT_EQ(fast, guarded) << "increment of " << value;

        fast = guarded = value;
        if (value == 0) {
            EXPECT_TRUE(RaisesAppError([&] { CheckedDecrement(fast); }, ErrorKind::IntegerOverflow));
            EXPECT_TRUE(RaisesAppError([&] { Decrement(guarded); }, ErrorKind::IntegerOverflow));
        } else {
            CheckedDecrement(fast);
            Decrement(guarded);
        }
        EXPECT_EQ(fast, guarded) << "decrement of " << value;
    }
}

TEST(CheckedCounters, AddLikeCheckedSum) {
    struct Case {
        std::uint32_t a, b;
        bool overflows;
    };
    const Case cases[] = {{0, 0, false},
                          {3, 4, false},
                          {Max - 1, 1, false},
                          {Max, 1, true},
                          {1, Max, true},
                          {Max, Max, true},
                          {0x80000000u, 0x80000000u, true}};
    for (const Case& c : cases) {
        if (c.overflows) {
            EXPECT_TRUE(RaisesAppError([&] { CheckedAdd(c.a, c.b); }, ErrorKind::IntegerOverflow))
                << c.a << " + " << c.b;
        } else {
            EXPECT_EQ(CheckedAdd(c.a, c.b), CheckedSum(c.a, c.b)) << c.a << " + " << c.b;
        }
    }
}

} // namespace
} // namespace packetsim::test
