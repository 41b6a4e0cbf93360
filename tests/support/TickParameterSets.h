#pragma once
// The seeds and parameter sets over which the tick's forms are held to one
// another, shared by every test that must hold over the same runs (the
// tick's forms, the time machine's exactness), so that a set added for one
// is tried by all. A set is the fields changed from the form's defaults.

#include "model/ModelWindow.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace packetsim::test {

constexpr std::uint64_t TickSeeds = 100; // seeds 1 .. TickSeeds

struct TickParameterSet {
    const char* name;
    std::map<Field, QString> changes;
};

inline const std::vector<TickParameterSet>& TickParameterSets() {
    static const std::vector<TickParameterSet> sets = {
        {"initial", {}},
        // Short transfers fail often and overlap arrivals.
        {"shortTransfers", {{Field::T2, "3"}, {Field::T3, "2"}, {Field::T4, "1,5"}, {Field::T5, "2"}}},
        // A low threshold keeps the reserve path engaged.
        {"reserve", {{Field::EP, "2"}, {Field::T4, "40"}, {Field::T5, "45"}, {Field::T6, "7"}}},
        // Negative and zero means: transfers that complete in the tick they start.
        {"instantTransfers", {{Field::T4, "-3"}, {Field::T5, "0"}}},
        {"arrivalEveryTick", {{Field::T1, "0"}}},
        {"longGaps", {{Field::T1, "3,7"}, {Field::T2, "250"}, {Field::Paket, "50"}}},
        {"noPackets", {{Field::Paket, "0"}}},
    };
    return sets;
}

} // namespace packetsim::test
