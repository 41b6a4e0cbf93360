#include "results/SeriesStatistics.h"

#include "support/RaisesAppError.h"
#include "text/AppError.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace packetsim::test {
namespace {

struct StatisticsCase {
    const char* name;
    std::vector<double> values;
    std::uint32_t n;
    double mean;
    double std;
};

class SeriesStatisticsTest : public ::testing::TestWithParam<StatisticsCase> {};

TEST_P(SeriesStatisticsTest, MeanAndSampleDeviationOfTheFirstNValues) {
    const StatisticsCase& c = GetParam();
    double mean = -1;
    double std = -1;
    SeriesStatistics(c.values, c.n, mean, std);
    EXPECT_DOUBLE_EQ(mean, c.mean);
    EXPECT_DOUBLE_EQ(std, c.std);
}

// The deviation divides by n - 1: for 3 and 8 the mean is 5.5, the squares sum to 12.5, and the
// root of 12.5 / 1 is 5 / sqrt(2). One value or none gives 0 instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeriesStatisticsTest,
    ::testing::Values(StatisticsCase{"none", {}, 0, 0, 0}, StatisticsCase{"noneOfMany", {5, 6}, 0, 0, 0},
                      StatisticsCase{"one", {7.5, 100}, 1, 7.5, 0},
                      StatisticsCase{"two", {3, 8}, 2, 5.5, 5 / std::sqrt(2.0)},
                      StatisticsCase{"equal", {4.25, 4.25, 4.25, 4.25}, 4, 4.25, 0},
                      StatisticsCase{"tailIgnored", {1, 2, 3, 1e300, -7}, 3, 2, 1},
                      // Two passes keep a tiny spread on a large offset that a sum of squares would lose.
                      StatisticsCase{"offset", {1e9 + 1, 1e9 + 2, 1e9 + 3}, 3, 1e9 + 2, 1}),
    [](const auto& info) { return info.param.name; });

TEST(SeriesStatisticsErrorTest, CountBeyondTheLengthIsRefusedWithBothOutputsZero) {
    double mean = -1;
    double std = -1;
    EXPECT_TRUE(RaisesAppError(
        [&] {
            SeriesStatistics(std::vector<double>{1, 2}, 3, mean, std);
        },
        ErrorKind::OutOfRange));
    EXPECT_EQ(mean, 0.0);
    EXPECT_EQ(std, 0.0);
    EXPECT_TRUE(RaisesAppError([&] { SeriesStatistics(std::vector<double>{}, 1, mean, std); },
                               ErrorKind::OutOfRange));
}

TEST(SeriesStatisticsErrorTest, SumsLeavingTheDoubleRangeOverflow) {
    double mean = -1;
    double std = -1;
    EXPECT_TRUE(RaisesAppError(
        [&] {
            SeriesStatistics(std::vector<double>{1e308, 1e308}, 2, mean, std);
        },
        ErrorKind::FloatOverflow));
    EXPECT_TRUE(RaisesAppError(
        [&] {
            SeriesStatistics(std::vector<double>{1e200, -1e200}, 2, mean, std);
        },
        ErrorKind::FloatOverflow)); // squared deviation
    EXPECT_EQ(mean, 0.0);
}

} // namespace
} // namespace packetsim::test
