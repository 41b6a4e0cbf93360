#pragma once
// The laws of one tick model quantity each, as the model draws and rounds
// them: the failure draw, the arrivals per tick, the ticks an attempt holds
// a link, and the ticks a transfer holds it with its repeats.

namespace packetsim {

// Mean and variance of a whole number of ticks.
struct TickMoments {
    double mean = 0;
    double variance = 0;
};

// The chance that a completed transfer fails while failures are on: the
// failure draw 2.5 + 0.5 z rounds to 4 exactly when z >= 2, so 1 - Phi(2).
double FailureProbability();

// The chance that a packet arrives in a given tick. The interval X drawn at
// an arrival is exponential with mean 100 * lambda1 and the next arrival
// falls on the first later tick at or past it, so the gap is ceil(X) ticks,
// at least 1: geometric, memoryless from tick to tick. 1 when lambda1 <= 0.
double ArrivalProbability(double lambda1);

// The gap between two arrivals in ticks: mean 1 / a, variance (1 - a) / a^2.
TickMoments ArrivalGap(double lambda1);

// The ticks from an attempt's start to its completion for a duration drawn
// normal with mean t and deviation 0.2 |t|. A first attempt starts before
// the completion test of its tick and takes ceil(d) ticks, none for d <= 0;
// a repeat starts after it and takes at least one tick.
TickMoments FirstAttemptTicks(double t);
TickMoments RepeatTicks(double t);

// One transfer on one link: the ticks the link cannot take another packet
// for, from its start to the tick of its successful completion, both
// counted; the attempts; the ticks spent in repeats.
struct TransferLaw {
    TickMoments occupancy;  // 1 + first attempt + repeats
    double attempts = 1;    // mean, 1 / (1 - p)
    double failures = 0;    // mean, p / (1 - p)
    double repeatTicks = 0; // mean ticks with the failed flag set, per transfer
};

// `first` the mean of the first attempt's draw (the link's own or the
// reserve's), `repeat` the mean of the repeats' draw (always the link's own);
// `p` the failure probability (0 with failures off).
TransferLaw TransferOf(double first, double repeat, double p);

} // namespace packetsim
