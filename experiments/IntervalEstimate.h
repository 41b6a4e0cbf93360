#pragma once
// Mean, sample standard deviation and Student-t 95 % confidence interval of
// one figure over the runs of a point, accumulated run by run.

#include <cstdint>
#include <optional>
#include <utility>

namespace packetsim {

// Welford's running update: one pass, no stored values, stable for long
// batches. Fed in run order, so its result does not depend on the threads.
class RunningMoments {
  public:
    void add(double value);
    std::uint64_t count() const { return count_; }
    double mean() const;     // NaN with no values
    double variance() const; // sample variance (divisor n - 1); NaN below two values

  private:
    std::uint64_t count_ = 0;
    double mean_ = 0;
    double squares_ = 0;
};

struct FigureSummary {
    std::uint64_t count = 0;
    double mean = 0; // NaN without values
    double std = 0;  // NaN below two values: one run says nothing about the spread
    // Student-t 95 % interval of the mean; none below two values.
    std::optional<std::pair<double, double>> ci95;
};

// Two-sided 97.5 % quantile of Student's t with `freedom` degrees of freedom (>= 1).
double StudentT975(std::uint64_t freedom);

FigureSummary Summarise(const RunningMoments& moments);

} // namespace packetsim
