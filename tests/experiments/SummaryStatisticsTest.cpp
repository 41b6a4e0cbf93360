#include "experiments/SummaryStatistics.h"

#include <bit>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace packetsim {
namespace {

TEST(StudentT975, MatchesPublishedQuantiles) {
    // Two-sided 95 % critical values of Student's t.
    const struct {
        std::uint64_t freedom;
        double quantile;
    } table[] = {{1, 12.706204736}, {2, 4.302652730}, {9, 2.262157163}, {30, 2.042272456}, {1000, 1.962339}};
    for (const auto& row : table) {
        EXPECT_NEAR(StudentT975(row.freedom), row.quantile, 1e-6) << row.freedom;
    }
}

// Far beyond the table the expansion's omitted terms are below 10^-30: the
// expected values are the correctly rounded quantiles, worked out from the
// same expansion with Python's decimal module at 60 digits and the normal
// quantile to 60 digits.
TEST(StudentT975, IsTheCorrectlyRoundedQuantileForVeryManyDegreesOfFreedom) {
    const struct {
        std::uint64_t freedom;
        double quantile;
    } table[] = {{100000, 0x1.f5c1c1206c545p+0},
                 {1000000, 0x1.f5c05aebc6e01p+0},
                 {1000000000, 0x1.f5c03329204f5p+0},
                 {std::uint64_t{1} << 40, 0x1.f5c0331ef257ap+0}};
    for (const auto& row : table) {
        EXPECT_EQ(StudentT975(row.freedom), row.quantile) << row.freedom;
    }
}

// The expansion that follows the table, against Boost.Math's quantile (which
// the table holds, and which is itself within a unit or so in the last place
// of the exact one): a wrong coefficient shows near the seam as hundreds of
// units.
TEST(StudentT975, ExpansionAgreesWithBoostFromTheTableOn) {
    for (std::uint64_t freedom = 1990; freedom < (std::uint64_t{1} << 40); freedom += 1 + freedom / 64) {
        const boost::math::students_t distribution(static_cast<double>(freedom));
        const double boost = boost::math::quantile(boost::math::complement(distribution, 0.025));
        const double ours = StudentT975(freedom);
        const auto apart = std::bit_cast<std::int64_t>(ours) - std::bit_cast<std::int64_t>(boost);
        EXPECT_LE(std::abs(apart), 2) << freedom << ": " << std::hexfloat << ours << " against " << boost;
    }
}

// A table entry out of place, or the expansion joined at the wrong freedom,
// shows as a quantile that does not fall as the freedom grows.
TEST(StudentT975, FallsWithEveryDegreeOfFreedom) {
    for (std::uint64_t freedom = 1; freedom < 6000; ++freedom) {
        ASSERT_LT(StudentT975(freedom + 1), StudentT975(freedom)) << freedom;
    }
}

TEST(RunningMoments, AgreesWithTheTwoPassFormulaOnValuesFarFromZero) {
    // A large common offset is where a sum-of-squares formula loses every digit.
    const std::vector<double> values{1e9 + 4, 1e9 + 7, 1e9 + 13, 1e9 + 16};
    RunningMoments moments;
    for (const double v : values) {
        moments.add(v);
    }
    EXPECT_DOUBLE_EQ(moments.mean(), 1e9 + 10);
    EXPECT_DOUBLE_EQ(moments.variance(), 30.0); // (36 + 9 + 9 + 36) / 3
}

TEST(Summarise, GivesTheStudentTIntervalOfTheMean) {
    RunningMoments moments;
    for (const double v : {2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0}) {
        moments.add(v);
    }
    const FigureSummary summary = Summarise(moments);
    const double sd = std::sqrt(32.0 / 7.0);
    const double half = 2.364624252 * sd / std::sqrt(8.0);
    EXPECT_DOUBLE_EQ(summary.mean, 5.0);
    EXPECT_NEAR(summary.std, sd, 1e-12);
    ASSERT_TRUE(summary.ci95.has_value());
    EXPECT_NEAR(summary.ci95->first, 5.0 - half, 1e-8);
    EXPECT_NEAR(summary.ci95->second, 5.0 + half, 1e-8);
}

TEST(Summarise, OneValueHasAMeanButNoSpreadAndNoInterval) {
    RunningMoments moments;
    moments.add(3.5);
    const FigureSummary one = Summarise(moments);
    EXPECT_EQ(one.mean, 3.5);
    EXPECT_TRUE(std::isnan(one.std));
    EXPECT_FALSE(one.ci95.has_value());

    const FigureSummary none = Summarise(RunningMoments{});
    EXPECT_TRUE(std::isnan(none.mean));
    EXPECT_FALSE(none.ci95.has_value());
}

TEST(BatchSummary, LeavesRunsThatStoppedWithAnErrorOut) {
    BatchSummary summary;
    RunResult finished;
    finished.modelTime = 100;
    finished.series.emplace();
    RunResult failed;
    failed.modelTime = 7;
    failed.error = RunError{QStringLiteral("OutOfRange"), QStringLiteral("Range check error"), 7};
    summary.add(finished);
    summary.add(failed);
    EXPECT_EQ(summary.runs(), 2u);
    EXPECT_EQ(summary.finished(), 1u);
    EXPECT_EQ(summary.failed(), 1u);
    EXPECT_EQ(summary.figures().front().mean, 100.0); // modelTime
}

} // namespace
} // namespace packetsim
