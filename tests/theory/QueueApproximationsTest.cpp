// The approximations reduce to the queues they are built on.

#include "theory/QueueApproximations.h"

#include <cmath>
#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

// Erlang's C formula for M/M/2, as an independent form of Wq(M/M/2).
double ErlangCWait(double lambda, double service) {
    const double offered = lambda * service;
    const double rho = offered / 2;
    const double top = offered * offered / 2 / (1 - rho);
    const double waitProbability = top / (1 + offered + top);
    return waitProbability * service / (2 - offered);
}

TEST(QueueApproximations, ExponentialServiceGivesTheMM2Queue) {
    for (double rho : {0.1, 0.5, 0.9, 0.99}) {
        const QueueInputs q{rho * 2 / 20, 20, 1, 1};
        EXPECT_NEAR(Utilisation(q), rho, 1e-12);
        EXPECT_NEAR(WaitMM2(q), ErlangCWait(q.arrivalRate, q.serviceMean), 1e-9 * WaitMM2(q)) << rho;
        EXPECT_NEAR(WaitLeeLongton(q), WaitMM2(q), 1e-12 * WaitMM2(q));
        EXPECT_NEAR(WaitAllenCunneen(q), WaitMM2(q), 1e-12 * WaitMM2(q));
        EXPECT_NEAR(WaitWhitt(q), WaitMM2(q), 1e-12 * WaitMM2(q));
    }
}

TEST(QueueApproximations, WhittCorrectsConstantServiceByCosmetatos) {
    // M/D/2: Whitt gives 1/2 (1 + gamma) Wq(M/M/2), gamma at most 0.24 and
    // falling to 0 in heavy traffic; Allen-Cunneen the plain half.
    for (double rho : {0.2, 0.5, 0.8, 0.95}) {
        const QueueInputs q{rho * 2 / 20, 20, 1, 0};
        const double half = 0.5 * WaitMM2(q);
        EXPECT_NEAR(WaitAllenCunneen(q), half, 1e-12 * half);
        const double gamma = std::min(0.24, (1 - rho) * (std::sqrt(14.0) - 2) / (32 * rho));
        EXPECT_NEAR(WaitWhitt(q), half * (1 + gamma), 1e-9 * half) << rho;
    }
}

TEST(QueueApproximations, LessVariableServiceWaitsLess) {
    const QueueInputs exponential{0.08, 20, 1, 1};
    const QueueInputs tight{0.08, 20, 1, 0.06};
    EXPECT_LT(WaitLeeLongton(tight), WaitLeeLongton(exponential));
    EXPECT_LT(WaitWhitt(tight), WaitWhitt(exponential));
    // Less variable arrivals, too.
    const QueueInputs regular{0.08, 20, 0.5, 0.06};
    EXPECT_LT(WaitAllenCunneen(regular), WaitAllenCunneen(tight));
    EXPECT_LT(WaitWhitt(regular), WaitWhitt(tight));
}

} // namespace
} // namespace packetsim::test
