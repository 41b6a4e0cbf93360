#include "charts/Histogram.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace packetsim {

namespace {

constexpr std::size_t FewestBars = 5;
constexpr std::size_t MostBars = 40;

std::size_t BarCount(std::size_t samples) {
    // 10 samples give 4, raised to 5 bars; 100 give 10; 2,000 give 45, cut to 40.
    const auto root = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(samples))));
    return std::clamp(root, FewestBars, MostBars);
}

} // namespace

Histogram DensityHistogram(std::span<const double> samples) {
    Histogram histogram;
    histogram.samples = samples.size();
    if (samples.empty()) {
        return histogram;
    }
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    std::size_t bars = BarCount(samples.size());
    if (*high > *low) {
        histogram.start = *low;
        histogram.width = (*high - *low) / static_cast<double>(bars);
    } else {
        // Equal samples would make the width zero and the division below invalid, so they share
        // one bar of width 1 centred on their value.
        bars = 1;
        histogram.start = *low - 0.5;
        histogram.width = 1;
    }
    histogram.heights.assign(bars, 0.0);
    for (const double x : samples) {
        const double place = (x - histogram.start) / histogram.width;
        // The largest sample lands one past the end: from 0 to 10 with 5 bars, 10 / 2 = 5 becomes
        // bar 4.
        const auto bar = std::min(static_cast<std::size_t>(std::max(place, 0.0)), bars - 1);
        histogram.heights[bar] += 1;
    }
    const double scale = 1.0 / (static_cast<double>(samples.size()) * histogram.width);
    for (double& height : histogram.heights) {
        height *= scale;
    }
    return histogram;
}

double ExponentialDensity(double x, double mean) {
    if (x < 0 || mean <= 0) {
        return 0;
    }
    return std::exp(-x / mean) / mean;
}

double NormalDensity(double x, double mean, double sd) {
    if (sd <= 0) {
        return 0;
    }
    const double z = (x - mean) / sd;
    return std::exp(-0.5 * z * z) / (sd * std::sqrt(2 * std::numbers::pi));
}

double NormalMixtureDensity(double x, std::span<const NormalPart> parts) {
    double total = 0;
    double weighted = 0;
    for (const NormalPart& part : parts) {
        total += part.count;
        weighted += part.count * NormalDensity(x, part.mean, part.sd);
    }
    return total > 0 ? weighted / total : 0;
}

} // namespace packetsim
