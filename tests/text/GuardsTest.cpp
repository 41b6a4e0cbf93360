#include "text/Guards.h"

#include "support/RaisesAppError.h"

#include <cfloat>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace packetsim::test {
namespace {

constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
const QString kOverflow = QStringLiteral("Integer overflow");
const QString kRange = QStringLiteral("Range check error");

// The wrapped result is stored even though the call raises, and the next step starts from it: kMax
// + 1 gives 0, 0 - 1 gives kMax, 10 + (kMax - 5) is 2^32 + 4 and leaves 4, and 4 - 5 gives kMax
// again.
TEST(UnsignedGuards, OverflowRaisesAndLeavesTheValueModulo2To32) {
    std::uint32_t v = kMax;
    EXPECT_TRUE(RaisesAppError([&] { Increment(v); }, ErrorKind::IntegerOverflow, kOverflow));
    EXPECT_EQ(v, 0u);
    EXPECT_TRUE(RaisesAppError([&] { Decrement(v); }, ErrorKind::IntegerOverflow, kOverflow));
    EXPECT_EQ(v, kMax);
    v = 10;
    EXPECT_TRUE(RaisesAppError([&] { AddTo(v, kMax - 5); }, ErrorKind::IntegerOverflow, kOverflow));
    EXPECT_EQ(v, 4u);
    EXPECT_TRUE(RaisesAppError([&] { SubtractFrom(v, 5); }, ErrorKind::IntegerOverflow, kOverflow));
    EXPECT_EQ(v, kMax);
}

TEST(UnsignedGuards, InRangeArithmeticIsExact) {
    std::uint32_t v = kMax - 1;
    Increment(v);
    EXPECT_EQ(v, kMax);
    SubtractFrom(v, kMax);
    EXPECT_EQ(v, 0u);
    AddTo(v, 7);
    Decrement(v);
    EXPECT_EQ(v, 6u);
    EXPECT_EQ(CheckedSum(kMax - 3, 3), kMax);
    EXPECT_TRUE(RaisesAppError([] { CheckedSum(kMax, 1); }, ErrorKind::IntegerOverflow, kOverflow));
}

// The counters' steps and sums at and near their edges: the exact value
// inside, the wrapped value and the error at the edge.
TEST(UnsignedGuards, StepsAndSumsAtTheEdges) {
    for (const std::uint32_t value : {0u, 1u, 77u, kMax - 1, kMax}) {
        std::uint32_t v = value;
        if (value == kMax) {
            EXPECT_TRUE(RaisesAppError([&] { Increment(v); }, ErrorKind::IntegerOverflow, kOverflow));
        } else {
            Increment(v);
        }
        EXPECT_EQ(v, value + 1) << "increment of " << value; // both modulo 2^32
        v = value;
        if (value == 0) {
            EXPECT_TRUE(RaisesAppError([&] { Decrement(v); }, ErrorKind::IntegerOverflow, kOverflow));
        } else {
            Decrement(v);
        }
        EXPECT_EQ(v, value - 1) << "decrement of " << value;
    }
    struct Case {
        std::uint32_t a, b;
        bool overflows;
    };
    const Case cases[] = {{0, 0, false},
                          {3, 4, false},
                          {kMax - 1, 1, false},
                          {kMax, 1, true},
                          {1, kMax, true},
                          {kMax, kMax, true},
                          {0x80000000u, 0x80000000u, true}};
    for (const Case& c : cases) {
        if (c.overflows) {
            EXPECT_TRUE(RaisesAppError([&] { CheckedSum(c.a, c.b); }, ErrorKind::IntegerOverflow, kOverflow))
                << c.a << " + " << c.b;
        } else {
            EXPECT_EQ(CheckedSum(c.a, c.b), std::uint64_t{c.a} + c.b) << c.a << " + " << c.b;
        }
    }
    constexpr std::uint64_t max64 = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t sum = max64 - 7;
    AddTo(sum, 7);
    EXPECT_EQ(sum, max64);
    EXPECT_TRUE(RaisesAppError([&] { AddTo(sum, 3); }, ErrorKind::IntegerOverflow, kOverflow));
    EXPECT_EQ(sum, 2u);
}

TEST(UnsignedGuards, StoresAndTargetsRefuseValuesOutsideTheirRange) {
    EXPECT_EQ(ToUnsigned(2147483647), 2147483647u);
    EXPECT_EQ(ToUnsigned32(4294967295), kMax);
    EXPECT_EQ(ToUnsigned16(65535), 65535u);
    EXPECT_EQ(ToControlValue(2147483647u), 2147483647);
    // The unary plus turns each captureless lambda into a plain function pointer. Without it every
    // lambda would have its own type and the list's element type could not be deduced.
    const auto rejected = {
        +[] { ToUnsigned(-1); },
        +[] { ToUnsigned32(-1); },
        +[] { ToUnsigned32(4294967296); },
        +[] { ToUnsigned16(65536); },
        +[] { ToUnsigned16(-1); },
        +[] { ToControlValue(2147483648u); },
        +[] { CheckIndex(5, 5); },
        +[] { CheckIndex(0, 0); },
        +[] { CheckArrayLength(-1, 8); },
        +[] { CheckArrayLength(2147483648, 1); },
        +[] { CheckArrayLength(268435456, 8); },
    };
    for (const auto action : rejected)
        EXPECT_TRUE(RaisesAppError(action, ErrorKind::OutOfRange, kRange));
    CheckIndex(4, 5);
    // The length times the second argument must stay below 2^31: 268435455 * 8 = 2147483640
    // passes, while one element more gives exactly 2147483648 and is refused above.
    CheckArrayLength(268435455, 8);
    CheckArrayLength(0, 8);
}

TEST(FloatGuards, StoringIntoADoubleOverflowsOnlyBeyondItsRange) {
    EXPECT_EQ(StoreDouble(DBL_MAX), DBL_MAX);
    // Just below half a last place above the largest double still rounds down to it.
    EXPECT_EQ(StoreDouble(0x1p1024L - 0x1p970L - 0x1p960L), DBL_MAX);
    // Underflow is no error: a value too small for any double is stored as zero.
    EXPECT_EQ(StoreDouble(1e-400L), 0.0);
    // The first value lies exactly halfway between DBL_MAX and 2^1024. The tie goes to the even
    // neighbour, which is out of range, so this is the smallest value that overflows.
    for (const long double value :
         {0x1p1024L - 0x1p970L, 1e400L, -1e400L, std::numeric_limits<long double>::infinity()}) {
        EXPECT_TRUE(RaisesAppError([&] { StoreDouble(value); }, ErrorKind::FloatOverflow,
                                   QStringLiteral("Floating point overflow")));
    }
}

TEST(FloatGuards, DivisionByZeroAndInvalidResults) {
    EXPECT_EQ(Divide(1.0L, 4.0L), 0.25L);
    EXPECT_TRUE(RaisesAppError([] { Divide(1.0L, 0.0L); }, ErrorKind::FloatDivisionByZero,
                               QStringLiteral("Floating point division by zero")));
    EXPECT_TRUE(RaisesAppError([] { Divide(-1.0L, -0.0L); }, ErrorKind::FloatDivisionByZero));
    // Zero over zero has no meaningful quotient, so it is reported as invalid and not as a
    // division by zero.
    EXPECT_TRUE(RaisesAppError([] { Divide(0.0L, 0.0L); }, ErrorKind::InvalidFloatOperation,
                               QStringLiteral("Invalid floating point operation")));
    // Both operands are finite, but the quotient of 1e8000 is beyond even the extended range.
    EXPECT_TRUE(RaisesAppError([] { Divide(1e4000L, 1e-4000L); }, ErrorKind::FloatOverflow));
    EXPECT_TRUE(RaisesAppError([] { CheckFinite(std::numeric_limits<long double>::infinity()); },
                               ErrorKind::FloatOverflow));
    EXPECT_TRUE(RaisesAppError([] { CheckFinite(std::numeric_limits<long double>::quiet_NaN()); },
                               ErrorKind::InvalidFloatOperation));
    EXPECT_EQ(CheckFinite(-3.5L), -3.5L);
}

} // namespace
} // namespace packetsim::test
