#include "experiments/SummaryStatistics.h"

#include "experiments/Figures.h"

#include <bit>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace packetsim::test {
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
    // The mean is 40 / 8 = 5 and the squared deviations add up to 32, so the variance is 32 / 7.
    for (const double v : {2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0}) {
        moments.add(v);
    }
    const FigureSummary summary = Summarise(moments);
    const double sd = std::sqrt(32.0 / 7.0);
    // 2.364624252 is the quantile for 8 - 1 = 7 degrees of freedom. The half width is about 1.79,
    // so the interval runs from about 3.21 to 6.79.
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
    // The variance divides by n - 1, which is 0 here, so the spread is NaN and not a misleading 0.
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
    // If this run were counted, the mean of modelTime would be 53.5 instead of 100.
    failed.modelTime = 7;
    failed.error = RunError{QStringLiteral("OutOfRange"), QStringLiteral("Range check error"), 7};
    summary.add(finished);
    summary.add(failed);
    EXPECT_EQ(summary.runs(), 2u);
    EXPECT_EQ(summary.finished(), 1u);
    EXPECT_EQ(summary.failed(), 1u);
    EXPECT_EQ(summary.figures().front().mean, 100.0); // modelTime
}

// A finished run whose every series holds `count` values (report figures: the
// mean and deviation the report would show, 0 where undefined).
RunResult FinishedRun(std::uint32_t count, double mean = 0, double std = 0) {
    RunResult run;
    run.modelTime = 500;
    run.delivered = 200;
    run.reservePercent = 1.5;
    run.series.emplace();
    for (SeriesFigures& series : *run.series) {
        series = {count, mean, std};
    }
    return run;
}

bool EndsWith(const std::string& name, const std::string& tail) {
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// Every figure of a finished run, against when it is undefined: a series'
// mean without values, its deviation below two values, a quotient by a model
// time of 0; everything else is always there.
TEST(Figures, AFigureUndefinedInARunIsMissingNotZero) {
    const struct {
        const char* name;
        RunResult run;
        std::function<bool(const std::string&)> missing;
    } cases[] = {
        {"no series values", FinishedRun(0),
         [](const std::string& f) { return EndsWith(f, ".mean") || EndsWith(f, ".std"); }},
        {"one series value", FinishedRun(1, 14.0), [](const std::string& f) { return EndsWith(f, ".std"); }},
        {"two series values", FinishedRun(2, 14.0, 3.0), [](const std::string&) { return false; }},
        {"no model time",
         [] {
             RunResult run = FinishedRun(2, 14.0, 3.0);
             run.modelTime = 0;
             run.reservePercent = run.meanQueueA = run.meanQueueB = std::nan("");
             run.utilisation.fill(std::nan(""));
             return run;
         }(),
         [](const std::string& f) {
             return f == "reservePercent" || f == "meanQueueA" || f == "meanQueueB" ||
                    f.rfind("utilisation", 0) == 0;
         }},
    };
    for (const auto& row : cases) {
        for (const Figure& figure : Figures()) {
            const double value = FigureReal(figure.value(row.run));
            EXPECT_EQ(std::isnan(value), row.missing(figure.name)) << row.name << ": " << figure.name;
        }
    }
}

TEST(Figures, ASeriesFigureThatIsDefinedIsTheReportsValue) {
    const RunResult run = FinishedRun(3, 16.5, 2.25);
    const auto value = [&run](const char* name) {
        return FigureReal(Figures().at(static_cast<std::size_t>(FigureIndex(name))).value(run));
    };
    EXPECT_EQ(value("t6.count"), 3.0);
    EXPECT_EQ(value("t6.mean"), 16.5);
    EXPECT_EQ(value("t6.std"), 2.25);
}

// t6 at a high reserve threshold: a run without a reserve transfer reports
// 0.00 for its mean, which must not pull the series' mean towards 0.
TEST(BatchSummary, LeavesARunOutOfAFigureItDoesNotHaveAndCountsTheRest) {
    const auto figure = [](const BatchSummary& summary, const char* name) {
        return summary.figures().at(static_cast<std::size_t>(FigureIndex(name)));
    };
    const auto check = [&figure](const BatchSummary& summary) {
        EXPECT_EQ(summary.runs(), 3u);
        EXPECT_EQ(figure(summary, "t6.count").count, 3u);
        EXPECT_DOUBLE_EQ(figure(summary, "t6.count").mean, 4.0 / 3.0);
        EXPECT_EQ(figure(summary, "t6.mean").count, 2u);
        EXPECT_DOUBLE_EQ(figure(summary, "t6.mean").mean, 15.0);
        EXPECT_EQ(figure(summary, "t6.std").count, 1u);
        EXPECT_DOUBLE_EQ(figure(summary, "t6.std").mean, 2.0);
        EXPECT_FALSE(figure(summary, "t6.std").ci95.has_value());
        EXPECT_EQ(figure(summary, "modelTime").count, 3u);
    };
    const RunResult runs[] = {FinishedRun(0), FinishedRun(1, 14.0), FinishedRun(3, 16.0, 2.0)};
    BatchSummary fromRuns;
    BatchSummary fromTable; // as a merge reads the runs back: NaN where a cell is empty
    for (const RunResult& run : runs) {
        fromRuns.add(run);
        std::vector<double> values;
        for (const Figure& f : Figures()) {
            values.push_back(FigureReal(f.value(run)));
        }
        fromTable.add(true, values);
    }
    {
        SCOPED_TRACE("from the runs");
        check(fromRuns);
    }
    {
        SCOPED_TRACE("from a runs table");
        check(fromTable);
    }
}

} // namespace
} // namespace packetsim::test
