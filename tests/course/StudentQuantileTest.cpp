#include "course/StudentQuantile.h"

#include "experiments/StudentTTable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace packetsim;

namespace {

// Every 97.5 % quantile of the series' table, which Boost.Math computed.
TEST(StudentQuantile, GivesTheTablesQuantiles) {
    for (unsigned freedom = 1; freedom <= ttable::LastFreedom; ++freedom) {
        const double expected = ttable::Quantile975[freedom - 1];
        EXPECT_NEAR(StudentTUpper(0.025, freedom), expected, 1e-10 * expected) << freedom;
    }
}

// Quantiles further out, as printed tables give them, and the limits it
// tends to: Cauchy's tan for one degree of freedom, the normal's for many.
TEST(StudentQuantile, GivesTheTailsFurtherOut) {
    const struct {
        double upper;
        std::uint64_t freedom;
        double t;
        double tolerance;
    } cases[] = {
        {0.005, 19, 2.860934606449, 1e-9},  {0.0005, 9, 4.780912585933, 1e-9},
        {0.001, 4, 7.173182219782, 1e-9},   {0.0001, 1, std::tan(std::numbers::pi * (0.5 - 0.0001)), 1e-6},
        {0.025, 1'000'000, 1.959966, 2e-6}, {0.5, 7, 0.0, 1e-12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upper << " " << c.freedom);
        EXPECT_NEAR(StudentTUpper(c.upper, c.freedom), c.t, c.tolerance * std::max(1.0, c.t));
    }
}

} // namespace
