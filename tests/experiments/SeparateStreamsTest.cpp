#include "experiments/Replication.h"
#include "model/StreamSet.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace packetsim::test {
namespace {

ModelParameters WithFailures(bool failures) {
    ModelParameters parameters = ModelParameters::defaults();
    parameters.failures = failures;
    return parameters;
}

RunResult RunOf(bool failures, bool separate, std::uint64_t seed) {
    const ModelParameters parameters = WithFailures(failures);
    ReplicationSettings settings{parameters, QDateTime(), 0};
    settings.keepReport = false;
    settings.separateStreams = separate;
    return RunReplication(settings, 0, seed);
}

bool SameArrivals(const RunResult& a, const RunResult& b) {
    const SeriesFigures& x = (*a.series)[0];
    const SeriesFigures& y = (*b.series)[0];
    return x.count == y.count && x.mean == y.mean && x.std == y.std;
}

// A failure's repeat draws one more duration; on one stream every later
// arrival then shifts, on separate ones none does. Both forms are checked so
// that the test can tell them apart.
TEST(SeparateStreams, KeepTheArrivalsOfARunWhetherFailuresAreOnOrOff) {
    int singleDiffers = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        const RunResult on = RunOf(true, true, seed);
        const RunResult off = RunOf(false, true, seed);
        ASSERT_TRUE(on.finished() && off.finished());
        EXPECT_TRUE(SameArrivals(on, off));
        // The failures still do something: the links repeat transfers.
        EXPECT_GT(on.failTicks[0] + on.failTicks[1] + on.failTicks[2] + on.failTicks[3], 0u);
        EXPECT_EQ(off.failTicks[0] + off.failTicks[1] + off.failTicks[2] + off.failTicks[3], 0u);
        singleDiffers += SameArrivals(RunOf(true, false, seed), RunOf(false, false, seed)) ? 0 : 1;
    }
    EXPECT_GT(singleDiffers, 10);
}

TEST(SeparateStreams, DrawEachKindFromAStreamOfItsOwn) {
    const SeparateStreams streams(7);
    const std::vector<UniformStream> all{streams.arrivals,     streams.durations[0], streams.durations[1],
                                         streams.durations[2], streams.durations[3], streams.failures,
                                         streams.reserve,      UniformStream(7)};
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            EXPECT_FALSE(all[i] == all[j]) << i << " " << j;
        }
    }
    EXPECT_EQ(SeparateStreams(7), streams);
    EXPECT_FALSE(SeparateStreams(8) == streams);
}

// The standard deviation of the run-by-run difference in model time; the
// paired interval's half-width is this times t / sqrt(n), n alike.
double DifferenceSd(bool separate, std::uint64_t runs) {
    double sum = 0;
    double squares = 0;
    for (std::uint64_t k = 0; k < runs; ++k) {
        const RunResult on = RunOf(true, separate, 1 + k);
        const RunResult off = RunOf(false, separate, 1 + k);
        const double d = static_cast<double>(on.modelTime) - static_cast<double>(off.modelTime);
        sum += d;
        squares += d * d;
    }
    const auto n = static_cast<double>(runs);
    return std::sqrt((squares - sum * sum / n) / (n - 1));
}

TEST(SeparateStreams, NarrowThePairedIntervalOfTheModelTime) {
    const double single = DifferenceSd(false, 200);
    const double separate = DifferenceSd(true, 200);
    EXPECT_LT(separate, 0.75 * single) << "single " << single << ", separate " << separate;
}

} // namespace
} // namespace packetsim::test
