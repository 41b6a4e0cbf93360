// The laws of the tick model's quantities against the model's own draws,
// each drawn and rounded as the tick rounds it.

#include "theory/TickLaws.h"

#include "model/RandomVariates.h"
#include "model/UniformStream.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

// Half-width factor of a two-sided 99.9 % normal interval.
constexpr double Z999 = 3.2905;

struct Sample {
    double sum = 0, square = 0, count = 0;
    void add(double value) {
        sum += value;
        square += value * value;
        ++count;
    }
    double mean() const { return sum / count; }
    double variance() const { return (square - count * mean() * mean()) / (count - 1); }
    double half() const { return Z999 * std::sqrt(variance() / count); }
};

TEST(FailureProbability, IsTheShareOfFailedDrawsOfTheModel) {
    UniformStream stream(7);
    Sample failed;
    for (int draw = 0; draw < 1000000; ++draw) {
        failed.add(DrawFailure(stream, true) == FailureValue ? 1.0 : 0.0);
    }
    EXPECT_NEAR(FailureProbability(), failed.mean(), failed.half());
    // 1 - Phi(2) from the tables.
    EXPECT_NEAR(FailureProbability(), 0.0227501319, 1e-10);
}

struct DurationCase {
    const char* name;
    double t;
};

class AttemptTicks : public testing::TestWithParam<DurationCase> {};

// A first attempt takes ceil(d) ticks and none for d <= 0; a repeat at least one.
TEST_P(AttemptTicks, AreTheMomentsOfTheRoundedDraws) {
    UniformStream stream(11);
    Sample first, repeat;
    for (int draw = 0; draw < 200000; ++draw) {
        const double ticks = std::ceil(DrawDuration(stream, GetParam().t));
        const double f = std::max(0.0, ticks);
        const double r = std::max(1.0, ticks);
        first.add(f);
        repeat.add(r);
    }
    const TickMoments f = FirstAttemptTicks(GetParam().t);
    const TickMoments r = RepeatTicks(GetParam().t);
    // A draw on the far side of zero (a standard normal beyond 5, some 3e-7
    // of them) counts in the law but seldom shows in the sample: a slack for it.
    const double scale = 1 + std::abs(GetParam().t);
    const double rare = 1e-5 * scale;
    EXPECT_NEAR(f.mean, first.mean(), first.half() + rare);
    EXPECT_NEAR(r.mean, repeat.mean(), repeat.half() + rare);
    // The variance's own interval, roughly: its relative error is about sqrt(2 / n) for these laws.
    EXPECT_NEAR(f.variance, first.variance(), 0.03 * first.variance() + rare * scale);
    EXPECT_NEAR(r.variance, repeat.variance(), 0.03 * repeat.variance() + rare * scale);
}

INSTANTIATE_TEST_SUITE_P(Means, AttemptTicks,
                         testing::Values(DurationCase{"Zero", 0}, DurationCase{"Fraction", 0.3},
                                         DurationCase{"One", 1}, DurationCase{"Two", 2},
                                         DurationCase{"TwoAndAHalf", 2.5}, DurationCase{"SevenAndAHalf", 7.5},
                                         DurationCase{"Twenty", 20}, DurationCase{"Negative", -3},
                                         DurationCase{"Large", 300}, DurationCase{"LargeNegative", -400}),
                         [](const testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

TEST(AttemptTicks, ClosedFormForWideDrawsMeetsTheSum) {
    // At a mean of 250 the sum over the ticks is still taken, from 251 on the
    // closed form: one tick more in the mean, 0.04 (251^2 - 250^2) in the variance.
    const TickMoments sum = FirstAttemptTicks(250);
    const TickMoments closed = FirstAttemptTicks(251);
    EXPECT_NEAR(closed.mean - sum.mean, 1, 1e-6);
    EXPECT_NEAR(closed.variance - sum.variance, 0.04 * 501, 1e-4);
    EXPECT_NEAR(RepeatTicks(251).mean - RepeatTicks(250).mean, 1, 1e-6);
    // The largest mean takes no longer than the smallest.
    const TickMoments largest = FirstAttemptTicks(2147483647.0);
    EXPECT_NEAR(largest.mean, 2147483647.5, 1e-3 * 2147483647.0 * 1e-3);
}

TEST(ArrivalGap, IsTheGapInTicksOfTheModelsIntervals) {
    for (double lambda1 : {0.003, 0.02, 0.1, 1.0}) {
        UniformStream stream(13);
        Sample gap;
        for (int draw = 0; draw < 200000; ++draw) {
            gap.add(std::max(1.0, std::ceil(DrawInterval(stream, lambda1))));
        }
        const TickMoments m = ArrivalGap(lambda1);
        EXPECT_NEAR(m.mean, gap.mean(), gap.half()) << lambda1;
        EXPECT_NEAR(m.variance, gap.variance(), 0.03 * gap.variance() + 1e-12) << lambda1;
        EXPECT_DOUBLE_EQ(ArrivalProbability(lambda1), 1 / m.mean);
    }
    // No interval: a packet in every tick.
    EXPECT_EQ(ArrivalProbability(0), 1.0);
    EXPECT_EQ(ArrivalProbability(-2), 1.0);
}

TEST(TransferOf, CombinesTheAttemptsGeometrically) {
    const double p = FailureProbability();
    const TransferLaw law = TransferOf(20, 20, p);
    EXPECT_NEAR(law.attempts, 1 / (1 - p), 1e-12);
    EXPECT_NEAR(law.failures, p / (1 - p), 1e-12);
    // 1 + E[ceil d] / (1 - p): the repeats draw like the first attempt here.
    EXPECT_NEAR(law.occupancy.mean, 1 + FirstAttemptTicks(20).mean / (1 - p), 1e-6);
    // Without failures the occupancy is the first attempt and the tick after it.
    const TransferLaw sure = TransferOf(7.5, 3, 0);
    EXPECT_EQ(sure.attempts, 1);
    EXPECT_EQ(sure.repeatTicks, 0);
    EXPECT_DOUBLE_EQ(sure.occupancy.mean, 1 + FirstAttemptTicks(7.5).mean);
    EXPECT_DOUBLE_EQ(sure.occupancy.variance, FirstAttemptTicks(7.5).variance);
}

} // namespace
} // namespace packetsim::test
