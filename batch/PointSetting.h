#pragma once
// The parameters of one point of a sweep, and the cells that name them in
// every row of the runs and summary tables.

#include "experiments/ModelParameters.h"

#include <QString>

#include <array>
#include <string>
#include <vector>

namespace packetsim {

struct PointSetting {
    ModelParameters parameters;
    // The values as the model reads them, indexed like ParameterSpecs().
    std::array<double, ParameterCount> values{};
    QString label; // "capacityP=5, failures=off": the varied parameters; empty without --vary

    // Indexed like ParameterColumns(): each number as the tables write it,
    // then "true" or "false" for failures.
    std::vector<std::string> cells() const;
};

// The parameters' column names: the options without "--", then "failures".
const std::vector<std::string>& ParameterColumns();

} // namespace packetsim
