#pragma once
// Builds scripted uniform sequences by what each draw is meant to yield.

#include "model/testing/ScriptedStream.h"

#include <cmath>
#include <vector>

namespace packetsim::test {

class Script {
  public:
    // One raw uniform (an interval draw takes one).
    Script& uniform(double u) {
        values_.push_back(u);
        return *this;
    }
    // An interval draw yielding `interval` at the given scale (100 * lambda).
    Script& interval(double interval, double scale) { return uniform(-std::expm1(-interval / scale)); }
    // A normal draw yielding exactly its mean: u1 = 0, u2 = 0.5.
    Script& atMean() { return uniform(0.5).uniform(0.75); }
    // A failure draw that succeeds (x = 2.5, rounded to 2).
    Script& success() { return atMean(); }
    // A failure draw that fails: u1 = 0.2, u2 = 0 gives z = 2.54, x = 3.77, rounded to 4.
    Script& failure() { return uniform(0.6).uniform(0.5); }
    // A pair the polar method rejects (s >= 1).
    Script& rejected() { return uniform(0.99).uniform(0.99); }
    // `n` copies of what `add` appends.
    template <typename Add> Script& repeat(int n, Add add) {
        for (int i = 0; i < n; ++i) {
            add(*this);
        }
        return *this;
    }

    ScriptedStream stream() const { return ScriptedStream(values_); }
    const std::vector<double>& values() const { return values_; }

  private:
    std::vector<double> values_;
};

} // namespace packetsim::test
