#include "charts/HistogramChart.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>

namespace packetsim::test {
namespace {

struct BinsCase {
    const char* name;
    std::vector<double> values;
    double first;
    double width;
    std::vector<std::size_t> counts;
};

class HistogramBinsOf : public testing::TestWithParam<BinsCase> {};

TEST_P(HistogramBinsOf, TheValues) {
    const HistogramBins bins = MakeBins(GetParam().values);
    EXPECT_DOUBLE_EQ(bins.first, GetParam().first);
    EXPECT_DOUBLE_EQ(bins.width, GetParam().width);
    EXPECT_EQ(bins.counts, GetParam().counts);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// For 0 and 10 the five bins are 2 wide, and the NaN affects neither the range nor the counts.
// With nothing left to count there are no bins, yet the width stays 1 and not 0.
INSTANTIATE_TEST_SUITE_P(
    Table, HistogramBinsOf,
    testing::Values(
        // At least five bins; the largest value closes the last bin instead of opening a sixth.
        BinsCase{"FewValuesFiveBins", {0, 1, 2, 3, 4, 5}, 0, 1, {1, 1, 1, 1, 2}},
        BinsCase{"OneRepeatedValueOneBinAroundIt", {7, 7, 7}, 6.5, 1, {3}},
        BinsCase{"NotANumberLeftOut", {0, NaN, 10}, 0, 2, {1, 0, 0, 0, 1}},
        BinsCase{"NothingToCount", {NaN}, 0, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HistogramBins, AboutTheSquareRootOfTheCountAtMostFortyAndEveryValueCounted) {
    // The roots are 10, 20 and 100, and the last is cut to 40.
    for (const std::size_t n : {100u, 400u, 10'000u}) {
        std::vector<double> values(n);
        for (std::size_t i = 0; i < n; ++i) {
            values[i] = std::sin(static_cast<double>(i)) * 50;
        }
        const HistogramBins bins = MakeBins(values);
        EXPECT_EQ(bins.counts.size(),
                  std::min<std::size_t>(40, static_cast<std::size_t>(std::ceil(std::sqrt(n)))));
        // The counts must add up to n, so no value is lost or counted twice at an edge.
        EXPECT_EQ(std::accumulate(bins.counts.begin(), bins.counts.end(), std::size_t{0}), n);
    }
}

} // namespace
} // namespace packetsim::test
