#pragma once
// A histogram scaled as a density (the bars' area is 1), so that a
// distribution's density can be drawn over it as it is.

#include <cstddef>
#include <span>
#include <vector>

namespace packetsim {

struct Histogram {
    double start = 0;            // left edge of the first bar
    double width = 1;            // of every bar
    std::vector<double> heights; // count / (samples × width)
    std::size_t samples = 0;

    double end() const { return start + width * static_cast<double>(heights.size()); }
};

// Bars over [min, max] of the samples, the maximum in the last bar; about
// √n of them, 5 to 40. Equal samples get one bar of width 1 around them; no
// samples, no bars.
Histogram DensityHistogram(std::span<const double> samples);

// The densities drawn over the histograms.
double ExponentialDensity(double x, double mean);
double NormalDensity(double x, double mean, double sd);

// One law of a mixture and how many values it gave.
struct NormalPart {
    double count = 0;
    double mean = 0;
    double sd = 0;
};

// The density of values drawn from several normal laws, each weighted by its
// share of the values; 0 without values.
double NormalMixtureDensity(double x, std::span<const NormalPart> parts);

} // namespace packetsim
