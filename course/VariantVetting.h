#pragma once
// Whether a drawn variant makes a fair assignment, by the tick model's exact
// theory and by runs of the model itself: every run of its tasks ends in
// bounded time, a task run at the variant's own Lambda1 finds both stages
// stable, a task that varies Lambda1 has values on both sides of the
// variant's saturation, and a task that varies the reserve threshold sees the
// reserve share move.

#include "course/Variant.h"

#include <QString>

#include <cstdint>

namespace packetsim {

struct VettingRules {
    // A run longer than this is one a student cannot wait for: 20,000 ticks
    // are 400 s in the window at its initial pace of 50 ticks a second, and
    // some six times the longest run a default variant's tasks ask for
    // (200 packets at Lambda1 = 0,16: about 3,400 ticks).
    std::uint64_t maxTicks = 20000;
    // A stable stage keeps its offered load at most this: near saturation a
    // 200-packet run is mostly warm-up (at 0,955 its queue A is 40 % of the
    // steady state's), so a student could not tell it from a saturated one.
    double stableLoad = 0.9;
    // A value of a Lambda1 task counts as past saturation from this load on.
    double saturatedLoad = 1.1;
    // Runs at every point of every task, to see that they end.
    std::uint64_t confirmRuns = 3;
    // Paired runs (common random numbers) at the smallest and the largest
    // reserve threshold of a task. The share is mostly 0 with rare long
    // stretches on the reserve, so a run's spread is twice its mean or more;
    // 100 runs know the mean change to a tenth of that, and a variant passes
    // on its size, not on a lucky sample (at 40, 3 of the 30 variants of the
    // example roster that passed changed by less than the least in 200 other runs).
    std::uint64_t reserveRuns = 100;
    // The least change of the reserve share between them, in percentage
    // points of the model time, beside a 95 % interval of the run-by-run
    // difference that excludes zero: twice the ±1 % to which task 5 asks a
    // student to know the share.
    double reserveChange = 2.0;
    unsigned jobs = 0; // worker threads; 0 for the machine's cores. The verdict never depends on it.
};

// Why the variant would make a poor assignment, as a short Russian reason
// (the same text for every variant that fails the same way, so reasons can
// be counted), or an empty text when it is fit. What a task needs follows
// from the parameter it varies, so the template says nothing more:
// - every point of every task (and the variant's own run) is expected by
//   the theory to end within maxTicks, and confirmRuns runs of each do;
// - a task that does not vary Lambda1 runs at the variant's own: at each of
//   its points the AB stage's offered load (exact for the tick model) is at
//   most stableLoad, and the BC stage's, by the theory's bound with the
//   reserve taking over when store B fills, below 1;
// - a task that varies Lambda1 has a value of load at most stableLoad and
//   one of at least saturatedLoad, so the threshold lies between them;
// - a task that varies capacityP over two values or more moves the reserve
//   share from its smallest to its largest value by reserveChange, clearly.
// The runs draw from the streams seeded variant.seed + k, a student's own,
// and are taken in order whatever the threads: the verdict is the same on
// every machine and with any number of threads.
QString VetVariant(const Variant& variant, const VettingRules& rules = {});

} // namespace packetsim
