#include "charts/Histogram.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <numeric>
#include <vector>

namespace packetsim::test {
namespace {

// The bars share one width, so the area is the sum of the heights times that width.
double Area(const Histogram& histogram) {
    return std::accumulate(histogram.heights.begin(), histogram.heights.end(), 0.0) * histogram.width;
}

TEST(HistogramTest, BarsSpanTheSamplesAndHoldAreaOne) {
    const std::vector<double> samples = {1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6};
    const Histogram histogram = DensityHistogram(samples);
    EXPECT_EQ(histogram.samples, samples.size());
    EXPECT_EQ(histogram.heights.size(), 5u); // √16 = 4, raised to the fewest bars
    EXPECT_DOUBLE_EQ(histogram.start, 1);
    EXPECT_DOUBLE_EQ(histogram.end(), 6);
    EXPECT_NEAR(Area(histogram), 1.0, 1e-12);
    // The largest sample falls into the last bar, not past it.
    EXPECT_DOUBLE_EQ(histogram.heights.back() * histogram.width * 16, 6); // 5, 5, 5, 5, 5 and 6
}

TEST(HistogramTest, ManySamplesGetAtMostFortyBars) {
    std::vector<double> samples(10000);
    // The samples 0 to 9999 would get 100 bars by the square root; the limit makes it 40.
    std::iota(samples.begin(), samples.end(), 0.0);
    const Histogram histogram = DensityHistogram(samples);
    EXPECT_EQ(histogram.heights.size(), 40u);
    EXPECT_NEAR(Area(histogram), 1.0, 1e-12);
}

TEST(HistogramTest, EqualSamplesGetOneBarAroundThem) {
    // Equal samples span no range, so bars from smallest to largest would have width 0 and no
    // finite height.
    const std::vector<double> zeros(7, 0.0);
    const Histogram histogram = DensityHistogram(zeros);
    ASSERT_EQ(histogram.heights.size(), 1u);
    EXPECT_LT(histogram.start, 0);
    EXPECT_GT(histogram.end(), 0);
    EXPECT_NEAR(Area(histogram), 1.0, 1e-12);
    EXPECT_TRUE(DensityHistogram({}).heights.empty());
}

struct DensityCase {
    const char* name;
    double expected;
    double value;
};

std::vector<NormalPart> Parts(std::initializer_list<NormalPart> parts) {
    return parts;
}

TEST(DensityTest, ValuesOfTheLawsDrawnOverTheBars) {
    const DensityCase cases[] = {
        {"exponential at 0", 0.1, ExponentialDensity(0, 10)},
        {"exponential at its mean", 0.1 / std::exp(1.0), ExponentialDensity(10, 10)},
        {"exponential below 0", 0, ExponentialDensity(-1, 10)},
        {"exponential of mean 0", 0, ExponentialDensity(1, 0)},
        {"normal at its mean", 1 / (4 * std::sqrt(2 * std::numbers::pi)), NormalDensity(20, 20, 4)},
        {"normal one sd out", std::exp(-0.5) / (4 * std::sqrt(2 * std::numbers::pi)),
         NormalDensity(24, 20, 4)},
        {"normal of sd 0", 0, NormalDensity(0, 0, 0)},
        {"mixture of one law", NormalDensity(22, 20, 4), NormalMixtureDensity(22, Parts({{7, 20, 4}}))},
        {"mixture weighted by counts", 0.75 * NormalDensity(18, 25, 5) + 0.25 * NormalDensity(18, 15, 3),
         NormalMixtureDensity(18, Parts({{300, 25, 5}, {100, 15, 3}}))},
        {"mixture with a law of no values", NormalDensity(18, 25, 5),
         NormalMixtureDensity(18, Parts({{40, 25, 5}, {0, 15, 3}}))},
        {"mixture of no values", 0, NormalMixtureDensity(18, Parts({{0, 25, 5}}))},
    };
    for (const DensityCase& c : cases) {
        EXPECT_NEAR(c.value, c.expected, 1e-15) << c.name;
    }
}

} // namespace
} // namespace packetsim::test
