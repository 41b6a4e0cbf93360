/*
 * Holds the table of the model's numeric parameters and the texts their fields start with.
 * ParameterSpecs() ties each option name to its field, label, initial text, kind and help line,
 * and a parameter's position there is its index in texts as well. Defaults() fills those texts
 * from the table, and fieldText() finds one by its field.
 */
#include "batch/ModelParameters.h"

namespace packetsim {

// Built once, on the first call, and shared by reference. Row order matters: JsonParameters,
// RepeatCommand and the help walk it by position, so moving a row reorders their output. The kind
// decides whether a value is written as a whole number or a fraction.
const std::array<ParameterSpec, ParameterCount>& ParameterSpecs() {
    static const std::array<ParameterSpec, ParameterCount> specs = {{
        {"lambda1", Field::T1, "edT1", "Lambda1", "0.1", ParameterKind::Float,
         "arrival parameter: the mean time between arrivals at store A is 100 * X ms"},
        {"t2", Field::T2, "edT2", "t2 (мсек)", "20", ParameterKind::Count,
         "mean transfer time of link AB1, ms"},
        {"t3", Field::T3, "edT3", "t3 (мсек)", "20", ParameterKind::Count,
         "mean transfer time of link AB2, ms"},
        {"t4", Field::T4, "edT4", "t4 (мсек)", "25", ParameterKind::Float,
         "mean transfer time of link BC1, ms (may be fractional or negative)"},
        {"t5", Field::T5, "edT5", "t5 (мсек)", "25", ParameterKind::Count,
         "mean transfer time of link BC2, ms"},
        {"t6", Field::T6, "edT6", "t6 (мсек)", "15", ParameterKind::Count,
         "mean duration of the reserve path, ms"},
        {"capacityA", Field::EA, "edEA", "Ёмкость A", "20", ParameterKind::Count,
         "capacity of store A (scales the window's bar only; limits no queue)"},
        {"capacityB", Field::EB, "edEB", "Ёмкость B", "25", ParameterKind::Count,
         "capacity of store B (scales the window's bar only; limits no queue)"},
        {"capacityP", Field::EP, "edEP", "Ёмкость P", "20", ParameterKind::Count,
         "reserve threshold: a BC transfer takes the reserve duration when store B holds at least N packets"},
        {"packets", Field::Paket, "edPaket", "Пакетов всего", "200", ParameterKind::Count,
         "packets per run: the run ends when this many have reached output C"},
    }};
    return specs;
}

ModelParameters ModelParameters::Defaults() {
    ModelParameters parameters;
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        // Only the texts are set here; with the table above, texts[3], the one for t4, becomes
        // "25".
        parameters.texts[i] = QString::fromUtf8(ParameterSpecs()[i].initialText);
    }
    return parameters;
}

// A linear search over the table; a field without a row there gives an empty text.
QString ModelParameters::fieldText(Field field) const {
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        if (ParameterSpecs()[i].field == field) {
            return texts[i];
        }
    }
    return {};
}

} // namespace packetsim
