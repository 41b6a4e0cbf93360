#pragma once
// The six duration series of a run, t1 to t6, each with the figures FinishRun
// leaves of it: where each one is in ModelState, listed once for every step
// that goes through all of them.

#include "model/ModelState.h"

#include <array>
#include <cstddef>

namespace packetsim {

inline constexpr std::size_t DurationSeriesCount = 6;

struct DurationFigures {
    DurationSeries ModelState::*series;
    double ModelState::*mean;
    double ModelState::*std;
};

// t1 (inter-arrival times), t2 (AB1), t3 (AB2), t4 (BC1), t5 (BC2), t6 (reserve durations).
inline constexpr std::array<DurationFigures, DurationSeriesCount> DurationSeriesTable = {{
    {&ModelState::seriesT1, &ModelState::meanT1, &ModelState::stdT1},
    {&ModelState::seriesT2, &ModelState::meanT2, &ModelState::stdT2},
    {&ModelState::seriesT3, &ModelState::meanT3, &ModelState::stdT3},
    {&ModelState::seriesT4, &ModelState::meanT4, &ModelState::stdT4},
    {&ModelState::seriesT5, &ModelState::meanT5, &ModelState::stdT5},
    {&ModelState::seriesT6, &ModelState::meanT6, &ModelState::stdT6},
}};

} // namespace packetsim
