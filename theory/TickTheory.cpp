#include "theory/TickTheory.h"

#include <algorithm>
#include <cmath>

namespace packetsim {

namespace {

constexpr double DurationScv = 0.2 * 0.2;

// Capacity of two links in packets per time unit.
double Capacity(double first, double second) {
    return 1 / first + 1 / second;
}

double ScvOf(const TickMoments& m) {
    return m.variance / (m.mean * m.mean);
}

} // namespace

TickTheory TickTheoryOf(const TheoryInput& input) {
    TickTheory theory;
    const double p = input.failures ? FailureProbability() : 0.0;
    theory.failure = p;
    theory.arrival = ArrivalProbability(input.lambda1);
    theory.gap = ArrivalGap(input.lambda1);
    theory.links = {TransferOf(input.t2, input.t2, p), TransferOf(input.t3, input.t3, p),
                    TransferOf(input.t4, input.t4, p), TransferOf(input.t5, input.t5, p)};
    theory.reserve = {TransferOf(input.t6, input.t4, p), TransferOf(input.t6, input.t5, p)};

    const TickMoments& ab1 = theory.links[IndexAB1].occupancy;
    const TickMoments& ab2 = theory.links[IndexAB2].occupancy;
    theory.sameAbServers = input.t2 == input.t3;
    theory.abCapacity = Capacity(ab1.mean, ab2.mean);
    theory.abLoad = theory.arrival / theory.abCapacity;
    theory.abThroughput = std::min(theory.arrival, theory.abCapacity);
    if (theory.abCapacity < 1) {
        theory.saturationLambda1 = -1 / (100 * std::log1p(-theory.abCapacity));
    }
    theory.bcLoadNormal = theory.abThroughput / Capacity(theory.links[IndexBC1].occupancy.mean,
                                                         theory.links[IndexBC2].occupancy.mean);
    theory.bcLoadReserve =
        theory.abThroughput / Capacity(theory.reserve[0].occupancy.mean, theory.reserve[1].occupancy.mean);
    theory.reserveAlways = input.capacityP == 0;
    theory.reserveNever = input.capacityP > input.packetTotal;

    // Servers that differ enter with their mean capacity.
    const double continuousService = 2 / Capacity(input.t2 / (1 - p), input.t3 / (1 - p));
    theory.continuous.arrivalRate = input.lambda1 > 0 ? 1 / (100 * input.lambda1) : 1.0;
    theory.continuous.serviceMean = continuousService;
    theory.continuous.arrivalScv = 1;
    theory.continuous.serviceScv = p + DurationScv * (1 - p);

    theory.ticks.arrivalRate = theory.arrival;
    theory.ticks.serviceMean = 2 / theory.abCapacity;
    theory.ticks.arrivalScv = 1 - theory.arrival;
    theory.ticks.serviceScv = (ScvOf(ab1) + ScvOf(ab2)) / 2;
    return theory;
}

} // namespace packetsim
