#pragma once
// A student's variant: the parameters of the window for them, the seed of
// their stream, and what each task of the assignment varies.

#include "course/Roster.h"
#include "course/VariantTemplate.h"
#include "experiments/ModelParameters.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace packetsim {

struct Variant {
    QString assignment;
    Student student; // its line is the roster's, and 0 for a variant read from its file
    // Every field and the check box; texts with "." as decimal separator.
    ModelParameters parameters;
    std::uint64_t seed = 0;    // below 2^53
    std::uint32_t attempt = 0; // the draw it came from: 0, or the redraws it took
    std::vector<TaskPlan> tasks;
};

// A parameter's value as a variant holds it: the field's text, or "on" and
// "off" for the check box.
QString ParameterValue(const ModelParameters& parameters, std::size_t parameter);
void SetParameterValue(ModelParameters& parameters, std::size_t parameter, const QString& value);

} // namespace packetsim
