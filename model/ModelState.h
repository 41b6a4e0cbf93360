#pragma once
// All variables of the simulation in one record. The window program owns one
// for the whole process, the batch runner one per replication; StartRun resets
// it, it is never re-created.

#include "model/DurationSeries.h"

#include <cstdint>

namespace packetsim {

struct ModelState {
    // Parameters, read from the fields at Start.
    double lambda1 = 0;          // mean time between arrivals is 100 * lambda1 ms
    std::uint32_t t2 = 0;        // mean transfer time of AB1
    std::uint32_t t3 = 0;        // AB2
    double t4 = 0;               // BC1; the only mean that may be fractional or negative
    std::uint32_t t5 = 0;        // BC2
    std::uint32_t t6 = 0;        // reserve path
    std::uint32_t capacityA = 0; // maxima of the progress bars; limit no queue
    std::uint32_t capacityB = 0;
    std::uint32_t capacityP = 0; // reserve threshold on queueB1 + queueB2
    std::uint32_t packetTotal = 0;

    // Clock and arrivals (all times are model milliseconds, that is ticks).
    std::uint32_t modelTime = 0;
    std::uint32_t lastArrivalTime = 0;
    double arrivalInterval = 0; // from the last arrival to the next one

    // Queues and the output.
    std::uint32_t queueA = 0;
    std::uint32_t queueB1 = 0; // brought by AB1, waiting for BC1
    std::uint32_t queueB2 = 0; // brought by AB2, waiting for BC2
    std::uint32_t delivered = 0;
    // Sums over the ticks of the queue lengths; 64-bit so that long runs
    // with long queues still report correct means.
    std::uint64_t queueSumA = 0;
    std::uint64_t queueSumB = 0;

    // Links. A link's duration belongs to its current transfer while it is
    // busy and to its next transfer while it is idle.
    bool busyAB1 = false, busyAB2 = false, busyBC1 = false, busyBC2 = false;
    std::uint32_t startAB1 = 0, startAB2 = 0, startBC1 = 0, startBC2 = 0;
    double durAB1 = 0, durAB2 = 0, durBC1 = 0, durBC2 = 0;
    bool failedAB1 = false, failedAB2 = false, failedBC1 = false, failedBC2 = false;
    // Ticks spent with the failed flag set (counted after the completion test).
    std::uint32_t failTicksAB1 = 0, failTicksAB2 = 0, failTicksBC1 = 0, failTicksBC2 = 0;
    // Transfers started with a packet from the feeding queue; repeats not counted.
    std::uint32_t transfersAB1 = 0, transfersAB2 = 0, transfersBC1 = 0, transfersBC2 = 0;

    // Reserve path.
    double reserveDur = 0;  // used by the next engagement
    double reserveTime = 0; // sum of the reserve durations drawn this run

    // The six duration series: seriesTk.samples, .index and .count are the
    // variables samplesTk, indexTk and countTk. t1 inter-arrival times, t2 AB1,
    // t3 AB2, t4 BC1, t5 BC2, t6 reserve durations.
    DurationSeries seriesT1, seriesT2, seriesT3, seriesT4, seriesT5, seriesT6;

    // Statistics of the last finished run.
    double meanT1 = 0, meanT2 = 0, meanT3 = 0, meanT4 = 0, meanT5 = 0, meanT6 = 0;
    double stdT1 = 0, stdT2 = 0, stdT3 = 0, stdT4 = 0, stdT5 = 0, stdT6 = 0;

    // No report has been written since the program started.
    bool firstReport = true;

    // Every variable equal: what the tick harness compares its forms by.
    bool operator==(const ModelState&) const = default;
};

} // namespace packetsim
