#include "model/RandomVariates.h"

#include "Script.h"
#include "model/UniformStream.h"
#include "model/testing/ScriptedStream.h"
#include "support/CaseName.h"
#include "text/AppError.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace packetsim::test {
namespace {

// z of the polar method for u2 = 0: u1 * sqrt(-2 ln(u1^2) / u1^2).
double PolarZ(double u1) {
    const double s = u1 * u1;
    return u1 * std::sqrt(-2 * std::log(s) / s);
}

TEST(UniformStreamTest, MatchesXoshiro256StarStarSeededBySplitMix64) {
    UniformStream zero(0);
    EXPECT_EQ(zero.next(), 0x99ec5f36cb75f2b4ULL);
    EXPECT_EQ(zero.next(), 0xbf6e1f784956452aULL);
    UniformStream seeded(12345);
    EXPECT_EQ(seeded.DrawUniform(), static_cast<double>(0xbe6a36374160d49bULL >> 11) * 0x1.0p-53);
    EXPECT_EQ(seeded.DrawUniform(), static_cast<double>(0x214aaa0637a688c6ULL >> 11) * 0x1.0p-53);
}

TEST(UniformStreamTest, ValuesLieInTheHalfOpenUnitInterval) {
    UniformStream stream(7);
    for (int i = 0; i < 100000; ++i) {
        const double u = stream.DrawUniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST(UniformStreamTest, ReseedingRepeatsAndClockSeedsDiffer) {
    UniformStream a(99);
    const double first = a.DrawUniform();
    a.seed(99);
    EXPECT_EQ(a.DrawUniform(), first);
    // Two readings of the clock apart, the seeds differ. Back to back they
    // may be one reading: Windows' clock moves in steps of 100 ns.
    UniformStream b, c;
    b.SeedFromClock();
    const auto taken = std::chrono::system_clock::now();
    while (std::chrono::system_clock::now() <= taken) {
    }
    c.SeedFromClock();
    EXPECT_NE(b.next(), c.next());
}

TEST(UniformStreamTest, ScriptedStreamHandsOutItsValuesThenRefuses) {
    ScriptedStream stream({0.25, 0.5});
    EXPECT_EQ(stream.DrawUniform(), 0.25);
    EXPECT_EQ(stream.scriptRemaining(), 1u);
    EXPECT_EQ(stream.DrawUniform(), 0.5);
    EXPECT_THROW(stream.DrawUniform(), std::logic_error);
}

TEST(DrawNormalTest, RejectsPairsOutsideTheUnitCircleAndAtTheCentre) {
    // (0.99, 0.99) gives s >= 1, (0.5, 0.5) gives s = 0: both retried with fresh uniforms.
    ScriptedStream stream = Script().rejected().uniform(0.5).uniform(0.5).uniform(0.75).uniform(0.5).stream();
    EXPECT_DOUBLE_EQ(DrawNormal(stream, 10, 2), 10 + 2 * PolarZ(0.5));
    EXPECT_EQ(stream.scriptRemaining(), 0u);
}

TEST(DrawNormalTest, UsesOnlyTheFirstValueOfThePairAndKeepsNothing) {
    // u1 = 0 makes the first value exactly the mean whatever u2 is; the
    // second call must start from fresh uniforms, not from a kept u2 value.
    ScriptedStream stream = Script().uniform(0.5).uniform(0.9).atMean().stream();
    EXPECT_EQ(DrawNormal(stream, 3, 1), 3.0);
    EXPECT_EQ(DrawNormal(stream, 4, 1), 4.0);
    EXPECT_EQ(stream.scriptRemaining(), 0u);
}

TEST(DrawNormalTest, OverflowOnlyWhenTheResultLeavesTheDoubleRange) {
    const double mean = 1.5e308;
    const double sd = 1e308;
    // sd * z alone overflows a double, but the sum with a huge mean fits.
    ScriptedStream down = Script().uniform(0.375).uniform(0.5).stream();
    EXPECT_DOUBLE_EQ(
        DrawNormal(down, mean, sd),
        static_cast<double>(static_cast<long double>(mean) + static_cast<long double>(sd) * PolarZ(-0.25)));
    ScriptedStream up = Script().uniform(0.625).uniform(0.5).stream();
    try {
        DrawNormal(up, mean, sd);
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FloatOverflow);
        EXPECT_EQ(error.message(), "Floating point overflow");
    }
}

TEST(DrawIntervalTest, ExponentialFromOneUniform) {
    ScriptedStream stream = Script().uniform(0).uniform(0.5).uniform(0.5).uniform(0).stream();
    const double zero = DrawInterval(stream, 0.1);
    EXPECT_EQ(zero, 0.0);
    EXPECT_FALSE(std::signbit(zero));
    EXPECT_DOUBLE_EQ(DrawInterval(stream, 0.1), std::log(2.0) * 10);
    EXPECT_EQ(DrawInterval(stream, 0), 0.0);
    EXPECT_FALSE(std::signbit(DrawInterval(stream, -1)));
}

TEST(DrawIntervalTest, NegativeLambdaGivesNegativeIntervalsUnchanged) {
    ScriptedStream stream = Script().uniform(0.5).stream();
    EXPECT_DOUBLE_EQ(DrawInterval(stream, -0.1), -std::log(2.0) * 10);
}

TEST(DrawIntervalTest, OverflowOfTheScaleOrOfTheResult) {
    ScriptedStream stream = Script().uniform(0.5).uniform(0.999).stream();
    EXPECT_THROW(DrawInterval(stream, 1e307), AppError); // lambda * 100
    EXPECT_THROW(DrawInterval(stream, 1e306), AppError); // -ln(0.001) * 1e308
    EXPECT_EQ(stream.scriptRemaining(), 0u);
}

TEST(DrawDurationTest, MeanAndRelativeDeviation) {
    ScriptedStream stream = Script().uniform(0.75).uniform(0.5).atMean().atMean().stream();
    EXPECT_DOUBLE_EQ(DrawDuration(stream, 20), 20 + 4 * PolarZ(0.5));
    EXPECT_EQ(DrawDuration(stream, -7.5), -7.5);
    const double zero = DrawDuration(stream, 0);
    EXPECT_EQ(zero, 0.0);
    EXPECT_EQ(stream.scriptRemaining(), 0u);
}

// The deviation is 0 as well, so no z can move the result, yet a pair of uniforms is still drawn.
TEST(DrawDurationTest, ZeroMeanGivesZeroWhateverTheUniforms) {
    UniformStream stream(3);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(DrawDuration(stream, 0), 0.0);
    }
}

struct OutcomeCase {
    double x;
    std::uint16_t outcome;
};

class FailureOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

// The value is limited to 0 to 4 first, so -3 gives 0 and 7 gives 4. Ties go to the even
// neighbour: 2.5 becomes 2, 3.5 becomes 4. The case just below 0.5 would come out as 1 if rounding
// were done by adding 0.5 and cutting off, since that sum rounds to 1.0.
TEST_P(FailureOutcomeTest, ClampsThenRoundsHalfToEven) {
    EXPECT_EQ(FailureOutcome(GetParam().x), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(Values, FailureOutcomeTest,
                         ::testing::Values(OutcomeCase{3.5, 4}, OutcomeCase{3.4999999, 3},
                                           OutcomeCase{2.5, 2}, OutcomeCase{1.5, 2}, OutcomeCase{0.5, 0},
                                           OutcomeCase{-3, 0}, OutcomeCase{7, 4}, OutcomeCase{2.6, 3},
                                           OutcomeCase{0, 0}, OutcomeCase{4, 4},
                                           OutcomeCase{0.49999999999999994, 0},
                                           OutcomeCase{2.5000000000000004, 3}),
                         [](const auto& info) { return NumberName(info.param.x); });

TEST(DrawFailureTest, FailsOnlyWhileFailuresAreOnAndAlwaysConsumesTheDraw) {
    ScriptedStream stream = Script().failure().failure().success().stream();
    EXPECT_EQ(DrawFailure(stream, true), 4);
    EXPECT_EQ(DrawFailure(stream, false), 0);
    EXPECT_EQ(DrawFailure(stream, true), 2);
    EXPECT_EQ(stream.scriptRemaining(), 0u);

    ScriptedStream again = Script().failure().failure().success().stream();
    EXPECT_TRUE(DrawTransferFailed(again, true));
    EXPECT_FALSE(DrawTransferFailed(again, false));
    EXPECT_FALSE(DrawTransferFailed(again, true));
    EXPECT_EQ(again.scriptRemaining(), 0u);
}

// The transfer's failure test, which skips the logarithm where the outcome
// cannot be 4, against the whole outcome: the same answer and the same
// draws, over millions of points, the failures among them included.
TEST(DrawFailureTest, TheTransferFailureTestIsTheOutcomeOfTheWholeDraw) {
    for (const bool enabled : {true, false}) {
        // Both streams start from the same seed and must stay in step; a single difference in the
        // uniforms taken would make the later draws disagree.
        UniformStream whole(42);
        UniformStream quick(42);
        std::uint64_t failures = 0;
        for (int draw = 0; draw < 2'000'000; ++draw) {
            const bool failed = DrawFailure(whole, enabled) == FailureValue;
            ASSERT_EQ(DrawTransferFailed(quick, enabled), failed) << "draw " << draw;
            failures += failed;
        }
        // Equal generator states show that both forms took the same number of uniforms, also where
        // the shorter one skips the logarithm.
        EXPECT_TRUE(whole == quick);
        if (enabled) {
            // About 46,000 of the 2,000,000 draws are expected to fail, so the bound leaves room
            // for chance and still shows that the failing branch was exercised.
            EXPECT_GT(failures, 40'000u); // about 2.3 %
        } else {
            EXPECT_EQ(failures, 0u);
        }
    }
}

} // namespace
} // namespace packetsim::test
