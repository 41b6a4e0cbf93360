#include "experiments/IntervalEstimate.h"

#include "experiments/StudentTTable.h"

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
    // The same bits on every system: a table (experiments/StudentTTable.h),
    // then the Cornish-Fisher expansion of t in powers of 1/freedom around the
    // normal quantile z (Abramowitz and Stegun 26.7.5), with IEEE operations
    // only. From 2000 degrees of freedom on, its first omitted term is below
    // 10^-16 of the quantile; z is carried as a sum of two doubles, so that
    // the sum is within a rounding of the exact quantile.
    if (freedom == 0) {
        return NaN;
    }
    if (freedom <= ttable::LastFreedom) {
        return ttable::Quantile975[freedom - 1];
    }
    constexpr double z = 0x1.f5c0331eeff85p+0; // 1.95996398454005423552459443052055...
    constexpr double zRest = -0x1.4b9a5c79db10ep-55;
    constexpr double z2 = z * z;
    constexpr double g1 = (z2 + 1) * z / 4;
    constexpr double g2 = ((5 * z2 + 16) * z2 + 3) * z / 96;
    constexpr double g3 = (((3 * z2 + 19) * z2 + 17) * z2 - 15) * z / 384;
    constexpr double g4 = ((((79 * z2 + 776) * z2 + 1482) * z2 - 1920) * z2 - 945) * z / 92160;
    const auto v = static_cast<double>(freedom);
    return z + (zRest + (g1 + (g2 + (g3 + g4 / v) / v) / v) / v);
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
