/*
 * Accumulates mean and squared deviations value by value, then summarises them with a Student-t
 * interval.
 */
#include "experiments/IntervalEstimate.h"

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>

namespace packetsim {

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
}

void RunningMoments::add(double value) {
    ++count_;
    // The deviation is taken before the mean moves and again after it; both are needed. Values 2
    // and 4 give delta 2, mean 3 and squares 2 * 1 = 2, so the variance is 2.
    const double delta = value - mean_;
    mean_ += delta / static_cast<double>(count_);
    squares_ += delta * (value - mean_);
}

double RunningMoments::mean() const {
    return count_ == 0 ? NaN : mean_;
}

double RunningMoments::variance() const {
    return count_ < 2 ? NaN : squares_ / static_cast<double>(count_ - 1);
}

double StudentT975(std::uint64_t freedom) {
    const boost::math::students_t distribution(static_cast<double>(freedom));
    // The upper tail of 0.025 is the 97.5 % point.
    return boost::math::quantile(boost::math::complement(distribution, 0.025));
}

FigureSummary Summarise(const RunningMoments& moments) {
    FigureSummary summary;
    summary.count = moments.count();
    summary.mean = moments.mean();
    summary.std = std::sqrt(moments.variance());
    // One value would leave zero degrees of freedom.
    if (moments.count() >= 2) {
        const double half =
            StudentT975(moments.count() - 1) * summary.std / std::sqrt(static_cast<double>(moments.count()));
        summary.ci95 = std::make_pair(summary.mean - half, summary.mean + half);
    }
    return summary;
}

} // namespace packetsim
