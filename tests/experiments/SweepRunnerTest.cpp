#include "experiments/SweepRunner.h"

#include "text/AppError.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace packetsim::test {
namespace {

TEST(SweepGrid, TheFirstAxisChangesSlowest) {
    const SweepGrid grid({{QStringLiteral("a"), {"1", "2"}}, {QStringLiteral("b"), {"x", "y", "z"}}});
    ASSERT_EQ(grid.points(), 6u);
    std::vector<QString> seen;
    for (std::size_t point = 0; point < grid.points(); ++point) {
        // Point 4 of the 2 by 3 grid is row 4 / 3 = 1 and column 4 % 3 = 1, which gives "2y".
        seen.push_back(grid.value(point, 0) + grid.value(point, 1));
    }
    EXPECT_EQ(seen, (std::vector<QString>{"1x", "1y", "1z", "2x", "2y", "2z"}));
}

TEST(SweepGrid, RefusesAGridBeyondTheBoundWithoutMakingIt) {
    SweepAxis big{QStringLiteral("a"), {}};
    for (int i = 0; i < 1000; ++i) {
        big.values.append(QString::number(i));
    }
    try {
        SweepGrid({big, big}); // 10^6 points
        FAIL() << "accepted";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::SweepTooLarge);
        EXPECT_EQ(error.message(), QStringLiteral("the grid has more than 100000 points"));
    }
    EXPECT_FALSE(SweepGrid::pointCount({big, big}));
    EXPECT_EQ(SweepGrid::pointCount({big, {QStringLiteral("b"), {"x", "y"}}}), 2000u);
    EXPECT_FALSE(SweepSizeProblem(100, MaxSweepRuns / 100 + 1).isEmpty());
    EXPECT_TRUE(SweepSizeProblem(100, MaxSweepRuns / 100).isEmpty());
}

TEST(SweepSchedule, RunKDrawsFromSeedPlusKAtEveryPointAndShardsContinueTheCount) {
    const SweepSchedule whole{3, 4, 0, 100};
    // The same three points, but only runs 2 and 3 of each. Its last index is 5, which is point 5
    // / 2 = 2 and run 2 + 5 % 2 = 3, so the seed is 100 + 3, just as in the whole schedule.
    const SweepSchedule shard{3, 2, 2, 100};
    for (std::uint64_t index = 0; index < whole.total(); ++index) {
        const SweepTask task = whole.task(index);
        EXPECT_EQ(task.point, index / 4);
        EXPECT_EQ(task.run, index % 4);
        EXPECT_EQ(task.seed, 100 + index % 4);
    }
    const SweepTask last = shard.task(shard.total() - 1);
    EXPECT_EQ(last.point, 2u);
    EXPECT_EQ(last.run, 3u);
    EXPECT_EQ(last.seed, 103u);
}

// Tasks that take longer the earlier they are, so that they finish out of order.
std::uint64_t SlowEarly(const SweepTask& task, std::uint64_t total) {
    // With 200 tasks the first sleeps 10 ms and the last 50 microseconds.
    std::this_thread::sleep_for(std::chrono::microseconds(50 * (total - task.index)));
    return task.index * 7 + task.point;
}

TEST(SweepRunner, HandsBackEveryResultInTaskOrderWhateverTheThreads) {
    const SweepSchedule schedule{5, 40, 0, 1};
    for (unsigned jobs : {1u, 3u, 8u}) {
        std::vector<std::uint64_t> results;
        std::uint64_t lastFinished = 0;
        const SweepWork<std::uint64_t> work{
            [&](const SweepTask& task) { return SlowEarly(task, schedule.total()); },
            [&](const SweepTask& task, std::uint64_t&& result) {
                // Holds only if no task is skipped, repeated or consumed early. The vector has no
                // lock, so the test relies on calls to the consumer not overlapping.
                EXPECT_EQ(task.index, results.size());
                results.push_back(result);
            }};
        const SweepControl control{jobs, nullptr, [&](std::uint64_t finished, std::uint64_t total) {
                                       EXPECT_EQ(total, 200u);
                                       EXPECT_GE(finished, lastFinished);
                                       lastFinished = finished;
                                   }};
        EXPECT_EQ(RunSweep(schedule, work, control), 200u);
        ASSERT_EQ(results.size(), 200u);
        for (std::uint64_t i = 0; i < results.size(); ++i) {
            // Each point has 40 runs, so task 85 belongs to point 2 and must give 85 * 7 + 2 =
            // 597.
            EXPECT_EQ(results[i], i * 7 + i / 40);
        }
        EXPECT_EQ(lastFinished, 200u) << "the last progress report counts the whole sweep";
    }
}

TEST(SweepRunner, ACancelStopsNewTasksAndConsumesAWholePrefix) {
    const SweepSchedule schedule{2, 100'000, 0, 1};
    std::atomic<bool> cancel{false};
    std::uint64_t consumed = 0;
    const SweepWork<std::uint64_t> work{[](const SweepTask& task) {
                                            std::this_thread::sleep_for(std::chrono::microseconds(200));
                                            return task.index;
                                        },
                                        [&](const SweepTask& task, std::uint64_t&& result) {
                                            EXPECT_EQ(result, consumed);
                                            EXPECT_EQ(task.index, consumed);
                                            // The consumer itself raises the flag at its 50th
                                            // result, while the workers are still busy with later
                                            // tasks.
                                            if (++consumed == 50) {
                                                cancel = true;
                                            }
                                        }};
    const std::uint64_t done = RunSweep(schedule, work, SweepControl{4, &cancel, {}});
    // The returned count must equal the results consumed, not the tasks started.
    EXPECT_EQ(done, consumed);
    EXPECT_GE(done, 50u);
    EXPECT_LT(done, 50u + 200u) << "only the tasks already claimed may follow the cancel";
}

TEST(SweepRunner, AnErrorWhileConsumingEndsTheWorkersAndReachesTheCaller) {
    const SweepSchedule schedule{1, 10'000, 0, 1};
    const SweepWork<int> work{[](const SweepTask&) { return 1; },
                              [](const SweepTask& task, int&&) {
                                  // Thrown with nearly all of the 10,000 tasks still unconsumed,
                                  // so the runner has to stop early and pass the exception on.
                                  if (task.index == 20) {
                                      throw std::runtime_error("disk full");
                                  }
                              }};
    EXPECT_THROW(RunSweep(schedule, work, SweepControl{3, nullptr, {}}), std::runtime_error);
}

} // namespace
} // namespace packetsim::test
