#pragma once
// What makes a drawn variant unfit by the template's own rules, without
// running the model: a broken constraint, or a variant too close to another
// student's.

#include "course/VariantTemplate.h"
#include "experiments/ModelParameters.h"

namespace packetsim {

// Whether the parameters keep the constraint. Values compare as numbers.
bool Holds(const Constraint& constraint, const ModelParameters& parameters);

// The first constraint of the template the parameters break; null when they keep all.
const Constraint* BrokenConstraint(const VariantTemplate& variantTemplate, const ModelParameters& parameters);

// The sum over the varied parameters of |i - j| / (n - 1), where i and j are
// the places of the two values in the parameter's n values (a parameter of
// one value adds nothing): 0 for the same variant, up to the number of
// varied parameters.
double VariantDistance(const VariantTemplate& variantTemplate, const ModelParameters& a,
                       const ModelParameters& b);

} // namespace packetsim
