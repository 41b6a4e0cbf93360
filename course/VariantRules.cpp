#include "course/VariantRules.h"

#include "course/Variant.h"

#include <cmath>

namespace packetsim {

namespace {

double NumberOf(const ModelParameters& parameters, std::size_t parameter) {
    return ParameterValue(parameters, parameter).toDouble();
}

} // namespace

bool Holds(const Constraint& constraint, const ModelParameters& parameters) {
    const double left = NumberOf(parameters, constraint.left);
    const double right = constraint.right ? NumberOf(parameters, *constraint.right) : constraint.number;
    switch (constraint.relation) {
    case Relation::Equal:
        return left == right;
    case Relation::NotEqual:
        return left != right;
    case Relation::Less:
        return left < right;
    case Relation::LessOrEqual:
        return left <= right;
    case Relation::Greater:
        return left > right;
    case Relation::GreaterOrEqual:
        return left >= right;
    }
    return false;
}

const Constraint* BrokenConstraint(const VariantTemplate& variantTemplate,
                                   const ModelParameters& parameters) {
    for (const Constraint& constraint : variantTemplate.constraints) {
        if (!Holds(constraint, parameters)) {
            return &constraint;
        }
    }
    return nullptr;
}

double VariantDistance(const VariantTemplate& variantTemplate, const ModelParameters& a,
                       const ModelParameters& b) {
    double distance = 0;
    for (const VariedParameter& varied : variantTemplate.varied) {
        if (varied.values.size() < 2) {
            continue;
        }
        const QString valueA = ParameterValue(a, varied.parameter);
        const QString valueB = ParameterValue(b, varied.parameter);
        const qsizetype i = varied.values.indexOf(valueA);
        const qsizetype j = varied.values.indexOf(valueB);
        if (i < 0 || j < 0) {
            // A value from outside the list (a variant of another template) differs by the whole list.
            distance += valueA == valueB ? 0.0 : 1.0;
            continue;
        }
        distance += static_cast<double>(std::abs(i - j)) / static_cast<double>(varied.values.size() - 1);
    }
    return distance;
}

} // namespace packetsim
