#pragma once
// Builds scripted uniform sequences by what each draw is meant to yield.

#include "model/testing/ScriptedStream.h"

#include <cmath>
#include <vector>

namespace packetsim::test {

class Script {
  public:
    // One raw uniform (an interval draw takes one).
    Script& Uniform(double u) {
        values_.push_back(u);
        return *this;
    }
    // An interval draw yielding `interval` at the given scale (100 * lambda).
    Script& Interval(double interval, double scale) { return Uniform(-std::expm1(-interval / scale)); }
    // A normal draw yielding exactly its mean: u1 = 0, u2 = 0.5.
    Script& AtMean() { return Uniform(0.5).Uniform(0.75); }
    // A failure draw that succeeds (x = 2.5, rounded to 2).
    Script& Success() { return AtMean(); }
    // A failure draw that fails: u1 = 0.2, u2 = 0 gives z = 2.54, x = 3.77, rounded to 4.
    Script& Failure() { return Uniform(0.6).Uniform(0.5); }
    // A pair the polar method rejects (s >= 1).
    Script& Rejected() { return Uniform(0.99).Uniform(0.99); }
    // `n` copies of what `add` appends.
    template <typename Add> Script& Repeat(int n, Add add) {
        for (int i = 0; i < n; ++i) {
            add(*this);
        }
        return *this;
    }

    ScriptedStream Stream() const { return ScriptedStream(values_); }
    const std::vector<double>& values() const { return values_; }

  private:
    std::vector<double> values_;
};

} // namespace packetsim::test
