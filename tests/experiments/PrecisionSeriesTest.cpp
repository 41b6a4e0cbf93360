// Runs until a precision: where each point stops is the textbooks' rule
// checked after every run, whatever the threads, and run k keeps seed S + k.

#include "experiments/Figures.h"
#include "experiments/PrecisionRule.h"
#include "experiments/Series.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <vector>

namespace packetsim::test {
namespace {

FigureSummary WithInterval(double mean, double half) {
    FigureSummary figure;
    figure.count = 10;
    figure.mean = mean;
    figure.ci95 = std::make_pair(mean - half, mean + half);
    return figure;
}

TEST(PrecisionRule, TheHalfWidthAsAShareOfTheMean) {
    const struct {
        const char* name;
        FigureSummary figure;
        std::optional<double> relative;
        bool reachedAtTwoPercent;
    } cases[] = {
        {"no interval below two runs", FigureSummary{1, 5.0, std::nan(""), std::nullopt}, std::nullopt,
         false},
        {"within", WithInterval(50, 0.5), 0.01, true},
        {"on the bound", WithInterval(50, 1), 0.02, true},
        {"a negative mean counts by its size", WithInterval(-50, 1), 0.02, true},
        {"beyond", WithInterval(50, 1.5), 0.03, false},
        {"a mean of 0 with a spread", WithInterval(0, 1), std::numeric_limits<double>::infinity(), false},
        {"no spread at all", WithInterval(0, 0), 0.0, true},
    };
    const PrecisionGoal goal{0, 0.02, 100};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto relative = RelativeHalfWidth(row.figure);
        ASSERT_EQ(relative.has_value(), row.relative.has_value());
        if (relative) {
            EXPECT_DOUBLE_EQ(*relative, *row.relative);
        }
        EXPECT_EQ(PrecisionReached(row.figure, goal), row.reachedAtTwoPercent);
    }
}

// Two points that differ in the reserve threshold, short runs.
SeriesRuns TwoPoints(const PrecisionGoal& goal, std::uint64_t least) {
    SeriesRuns runs;
    for (const char* threshold : {"5", "12"}) {
        PointSetting point{ModelParameters::defaults(), {}, {}};
        point.parameters.texts[static_cast<std::size_t>(Field::Paket)] = QStringLiteral("60");
        point.parameters.texts[static_cast<std::size_t>(Field::EP)] = QString::fromLatin1(threshold);
        point.values = ReadValues(point.parameters, u'.');
        runs.points.push_back(point);
    }
    runs.runsPerPoint = least;
    runs.seed = 900;
    runs.precision = goal;
    return runs;
}

struct Taken {
    SeriesResult result;
    std::map<std::size_t, std::vector<RunResult>> runs; // per point, in the order taken
};

Taken RunTaking(const SeriesRuns& runs, unsigned jobs) {
    Taken taken;
    SeriesControl control;
    control.jobs = jobs;
    control.take = [&taken](const RunResult& run) { taken.runs[run.point].push_back(run); };
    taken.result = RunSeries(runs, control);
    return taken;
}

TEST(PrecisionSeries, EachPointStopsAtTheFirstRunThatMeetsTheRule) {
    const std::size_t figure = static_cast<std::size_t>(FigureIndex("meanQueueB"));
    const PrecisionGoal goal{figure, 0.02, 1000};
    const std::uint64_t least = 5;
    const Taken taken = RunTaking(TwoPoints(goal, least), 2);
    ASSERT_EQ(taken.result.precision.size(), 2u);
    EXPECT_TRUE(taken.result.complete());
    std::uint64_t all = 0;
    for (std::size_t point = 0; point < 2; ++point) {
        SCOPED_TRACE(point);
        const PointPrecision& precision = taken.result.precision[point];
        const auto& runs = taken.runs.at(point);
        ASSERT_EQ(runs.size(), precision.runs);
        ASSERT_TRUE(precision.reached);
        ASSERT_GT(precision.runs, least); // else the test would not see the rule at work
        ASSERT_LT(precision.runs, goal.maxRuns);
        BatchSummary summary;
        for (std::uint64_t k = 0; k < runs.size(); ++k) {
            // Common random numbers: run k of every point is seeded S + k.
            EXPECT_EQ(runs[k].run, k);
            EXPECT_EQ(runs[k].seed, 900 + k);
            summary.add(runs[k]);
            const bool met = PrecisionReached(summary.figures()[figure], goal);
            if (k + 1 >= least) {
                EXPECT_EQ(met, k + 1 == runs.size()) << "after " << k + 1 << " runs";
            }
        }
        EXPECT_EQ(taken.result.points[point].runs(), precision.runs);
        EXPECT_EQ(taken.result.points[point].figures()[figure].mean, summary.figures()[figure].mean);
        EXPECT_LE(*precision.relative, 0.02);
        all += precision.runs;
    }
    EXPECT_EQ(taken.result.runsDone, all);
    EXPECT_NE(taken.result.precision[0].runs, taken.result.precision[1].runs);
}

TEST(PrecisionSeries, TheThreadsChangeNothing) {
    const PrecisionGoal goal{static_cast<std::size_t>(FigureIndex("reservePercent")), 0.1, 300};
    const Taken one = RunTaking(TwoPoints(goal, 4), 1);
    const Taken three = RunTaking(TwoPoints(goal, 4), 3);
    for (std::size_t point = 0; point < 2; ++point) {
        EXPECT_EQ(one.result.precision[point].runs, three.result.precision[point].runs);
        EXPECT_EQ(one.result.precision[point].relative, three.result.precision[point].relative);
        EXPECT_EQ(one.result.points[point].figures()[goal.figure].mean,
                  three.result.points[point].figures()[goal.figure].mean);
    }
}

TEST(PrecisionSeries, APointThatCannotReachItStopsAtTheMost) {
    const PrecisionGoal goal{static_cast<std::size_t>(FigureIndex("meanQueueA")), 1e-6, 12};
    const Taken taken = RunTaking(TwoPoints(goal, 3), 2);
    for (const PointPrecision& precision : taken.result.precision) {
        EXPECT_EQ(precision.runs, 12u);
        EXPECT_FALSE(precision.reached);
        EXPECT_GT(*precision.relative, 1e-6);
    }
    EXPECT_TRUE(taken.result.complete());
    EXPECT_EQ(taken.result.runsDone, 24u);
}

TEST(PrecisionSeries, ACancelledSeriesIsNotComplete) {
    const PrecisionGoal goal{static_cast<std::size_t>(FigureIndex("meanQueueA")), 1e-6, 500};
    std::atomic<bool> cancel = false;
    SeriesControl control;
    control.jobs = 2;
    control.cancel = &cancel;
    control.take = [&cancel](const RunResult& run) {
        if (run.run == 20) {
            cancel = true;
        }
    };
    const SeriesResult result = RunSeries(TwoPoints(goal, 3), control);
    EXPECT_FALSE(result.complete());
    EXPECT_LT(result.runsDone, 1000u);
    EXPECT_EQ(result.runsPlanned, 1000u);
}

} // namespace
} // namespace packetsim::test
