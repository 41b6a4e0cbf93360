#pragma once
// Everything the tick model's laws give for one parameter set, in ticks
// (model milliseconds): the laws of each link's transfer, the loads of the
// two stages, where the AB stage saturates, and the inputs of the queueing
// approximations for store A in continuous time and with the tick's rules.

#include "theory/QueueApproximations.h"
#include "theory/TheoryInput.h"
#include "theory/TickLaws.h"

#include <array>
#include <cstddef>
#include <optional>

namespace packetsim {

// Indexes of the links, in the model's order.
inline constexpr std::size_t IndexAB1 = 0, IndexAB2 = 1, IndexBC1 = 2, IndexBC2 = 3;

struct TickTheory {
    double failure = 0; // p per completion (0 with failures off)
    double arrival = 0; // a, the chance of an arrival in a tick
    TickMoments gap;    // ticks between arrivals
    // Each link's transfer with its own mean; the BC links' reserve-mode
    // transfers (first attempt on the reserve draw, repeats on their own).
    std::array<TransferLaw, 4> links;
    std::array<TransferLaw, 2> reserve;

    double abCapacity = 0; // packets per tick with store A never empty
    double abLoad = 0;     // offered load a / capacity
    bool abStable() const { return abLoad < 1; }
    double abThroughput = 0; // packets per tick in the steady state
    bool sameAbServers = true;
    // Lambda1 at which the offered load is 1; none when the stage keeps up
    // even with a packet in every tick.
    std::optional<double> saturationLambda1;

    // The BC stage fed with the AB stage's throughput, as if every transfer
    // took the normal (the reserve) duration: bounds on its two links' mean load.
    double bcLoadNormal = 0;
    double bcLoadReserve = 0;
    // Whether the reserve path is engaged for every BC transfer (threshold
    // 0) or never (threshold above any content store B can reach).
    bool reserveAlways = false;
    bool reserveNever = false;

    // Store A as an M/G/2 queue: in continuous time as the textbook puts it
    // (Poisson arrivals, E[S] = t / (1 - p)), and with the tick's own laws.
    QueueInputs continuous;
    QueueInputs ticks;
};

TickTheory TickTheoryOf(const TheoryInput& input);

// The ticks the model time of the run's last arrival lies past its start:
// the first packet arrives no earlier than tick 53.
inline constexpr double ArrivalOffset = 52;

} // namespace packetsim
