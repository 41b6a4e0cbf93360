#pragma once
// The parameters of one point of a sweep, and the cells that name them in
// every row of the runs and summary tables.

#include "experiments/ModelParameters.h"
#include "experiments/SweepGrid.h"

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
    // A parameter's value as a number, the failures check box's as 1 or 0.
    double value(std::size_t parameter) const;
};

// The parameters' column names: the options without "--", then "failures".
const std::vector<std::string>& ParameterColumns();

// The values of texts the model reads with `decimalSeparator`, each by its
// field's rules. Throws AppError for a text the field does not take.
std::array<double, ParameterCount> ReadValues(const ModelParameters& parameters, QChar decimalSeparator);

// The points of a grid in its order, labelled: the base with each axis'
// parameter (`parameters`, by index) set to its text at the point, the check
// box's to "on" or "off". Their values stay the base's, for the caller to set.
std::vector<PointSetting> GridPoints(const PointSetting& base, const SweepGrid& grid,
                                     const std::vector<std::size_t>& parameters);

} // namespace packetsim
