// The paired comparison of two points: the interval is that of the run-by-run
// differences, a run missing a figure in either point is left out, and a
// failed run has none of its figures.

#include "experiments/PairedDifference.h"

#include "experiments/Figures.h"

#include <gtest/gtest.h>
#include <limits>

namespace packetsim::test {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Worked by hand: the differences 2, 3, 1, 2, 3 have mean 2.2, sample
// variance 2.8 / 4 = 0.7, and t(0.975; 4) = 2.776445105, so the half-width is
// 2.776445105 × √(0.7 / 5) = 1.038850634.
const std::vector<double> Reference{10, 12, 9, 11, 13};
const std::vector<double> Other{12, 15, 10, 13, 16};
constexpr double HandMean = 2.2;
constexpr double HandHalfWidth = 1.038850634;

TEST(PairedDifference, IsTheIntervalOfTheRunByRunDifferences) {
    const FigureSummary d = PairedDifference(Reference, Other);
    EXPECT_EQ(d.count, 5u);
    EXPECT_NEAR(d.mean, HandMean, 1e-12);
    EXPECT_NEAR(d.std, 0.836660027, 1e-9);
    ASSERT_TRUE(d.ci95);
    EXPECT_NEAR(d.ci95->first, HandMean - HandHalfWidth, 1e-9);
    EXPECT_NEAR(d.ci95->second, HandMean + HandHalfWidth, 1e-9);
    // The points' own intervals overlap; the paired one keeps clear of zero:
    // each point's spread from run to run is shared and cancels.
    const FigureSummary reversed = PairedDifference(Other, Reference);
    EXPECT_NEAR(reversed.mean, -HandMean, 1e-12);
}

TEST(PairedDifference, LeavesOutARunMissingInEitherPoint) {
    struct Case {
        const char* name;
        std::vector<double> reference;
        std::vector<double> other;
    };
    const Case cases[] = {
        {"missing in the other", {10, 12, 9, 11, 13, 50}, {12, 15, 10, 13, 16, NaN}},
        {"missing in the reference", {10, NaN, 12, 9, 11, 13}, {12, 99, 15, 10, 13, 16}},
        {"a longer reference", {10, 12, 9, 11, 13, 7, 7}, {12, 15, 10, 13, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FigureSummary d = PairedDifference(c.reference, c.other);
        EXPECT_EQ(d.count, 5u);
        EXPECT_NEAR(d.mean, HandMean, 1e-12);
        ASSERT_TRUE(d.ci95);
        EXPECT_NEAR(d.ci95->second - d.mean, HandHalfWidth, 1e-9);
    }
}

TEST(PairedDifference, OfOneRunHasNoInterval) {
    const FigureSummary d = PairedDifference({1, NaN}, {4, 5});
    EXPECT_EQ(d.count, 1u);
    EXPECT_EQ(d.mean, 3);
    EXPECT_FALSE(d.ci95);
}

TEST(PairedDifferences, TakesEachFigureOfTheSameRunOfBothPoints) {
    const std::size_t figures = Figures().size();
    const auto delivered = static_cast<std::size_t>(FigureIndex("delivered"));
    const auto queue = static_cast<std::size_t>(FigureIndex("meanQueueA"));
    PointRuns reference(Reference.size(), std::vector<double>(figures, 0.0));
    PointRuns other = reference;
    for (std::size_t k = 0; k < Reference.size(); ++k) {
        reference[k][delivered] = Reference[k];
        other[k][delivered] = Other[k];
        other[k][queue] = 1; // the same difference in every run: no spread
    }
    const std::vector<FigureSummary> d = PairedDifferences(reference, other);
    ASSERT_EQ(d.size(), figures);
    EXPECT_NEAR(d[delivered].mean, HandMean, 1e-12);
    EXPECT_NEAR(d[delivered].ci95->second - HandMean, HandHalfWidth, 1e-9);
    EXPECT_EQ(d[queue].mean, 1);
    EXPECT_EQ(d[queue].ci95, std::make_pair(1.0, 1.0));
}

TEST(RunFigureValues, AreTheFiguresOfAFinishedRunAndNoneOfAFailedOne) {
    RunResult run;
    run.delivered = 42;
    run.meanQueueA = 1.5;
    const std::vector<double> values = RunFigureValues(run);
    ASSERT_EQ(values.size(), Figures().size());
    EXPECT_EQ(values[static_cast<std::size_t>(FigureIndex("delivered"))], 42);
    EXPECT_EQ(values[static_cast<std::size_t>(FigureIndex("meanQueueA"))], 1.5);
    run.error = RunError{QStringLiteral("TickLimit"), QStringLiteral("too long"), 7};
    for (const double value : RunFigureValues(run)) {
        EXPECT_TRUE(std::isnan(value));
    }
}

} // namespace
} // namespace packetsim::test
