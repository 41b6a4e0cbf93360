#include "experiments/ModelParameters.h"

#include "model/InitialFields.h"

namespace packetsim {

namespace {

constexpr std::array<ParameterSpec, ParameterCount> Table = {{
    {"lambda1", Field::T1, "edT1", "Lambda1", ParameterKind::Float,
     "arrival parameter: the mean time between arrivals at store A is 100 * X ms"},
    {"t2", Field::T2, "edT2", "t2 (мсек)", ParameterKind::Count, "mean transfer time of link AB1, ms"},
    {"t3", Field::T3, "edT3", "t3 (мсек)", ParameterKind::Count, "mean transfer time of link AB2, ms"},
    {"t4", Field::T4, "edT4", "t4 (мсек)", ParameterKind::Float,
     "mean transfer time of link BC1, ms (may be fractional or negative)"},
    {"t5", Field::T5, "edT5", "t5 (мсек)", ParameterKind::Count, "mean transfer time of link BC2, ms"},
    {"t6", Field::T6, "edT6", "t6 (мсек)", ParameterKind::Count, "mean duration of the reserve path, ms"},
    {"capacityA", Field::EA, "edEA", "Ёмкость A", ParameterKind::Count,
     "capacity of store A (scales the window's bar only; limits no queue)"},
    {"capacityB", Field::EB, "edEB", "Ёмкость B", ParameterKind::Count,
     "capacity of store B (scales the window's bar only; limits no queue)"},
    {"capacityP", Field::EP, "edEP", "Ёмкость P", ParameterKind::Count,
     "reserve threshold: a BC transfer takes the reserve duration when store B holds at least N packets"},
    {"packets", Field::Paket, "edPaket", "Пакетов всего", ParameterKind::Count,
     "packets per run: the run ends when this many have reached output C"},
}};

// Checked while compiling, because fieldText() converts a Field to an index without looking at the
// table. A swapped row would otherwise answer with another parameter's text.
static_assert(
    [] {
        for (std::size_t i = 0; i < Table.size(); ++i) {
            if (Table[i].field != static_cast<Field>(i)) {
                return false;
            }
        }
        return true;
    }(),
    "ParameterSpecs follows the order of Field");

} // namespace

const std::array<ParameterSpec, ParameterCount>& ParameterSpecs() {
    return Table;
}

ModelParameters ModelParameters::defaults() {
    ModelParameters parameters;
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        parameters.texts[i] = InitialFieldText(Table[i].field, u'.');
    }
    return parameters;
}

QString ParameterOption(std::size_t parameter) {
    return parameter == FailuresParameter ? QStringLiteral("failures")
                                          : QString::fromLatin1(Table.at(parameter).option);
}

std::optional<std::size_t> ParameterOfOption(const QString& option) {
    for (std::size_t parameter = 0; parameter <= FailuresParameter; ++parameter) {
        if (option == ParameterOption(parameter)) {
            return parameter;
        }
    }
    return std::nullopt;
}

QString ParameterCaption(std::size_t parameter) {
    return parameter == FailuresParameter ? QStringLiteral("Сбои")
                                          : QString::fromUtf8(Table.at(parameter).windowLabel);
}

QString ValueCaption(std::size_t parameter, const QString& value) {
    if (parameter == FailuresParameter) {
        return value == QLatin1String("on") ? QStringLiteral("есть") : QStringLiteral("нет");
    }
    return value;
}

QString ModelParameters::fieldText(Field field) const {
    const auto index = static_cast<std::size_t>(field);
    // Fields beyond the table have no parameter text and get an empty one; HeadlessWindow answers
    // Temp and TTT itself before it asks here.
    return index < ParameterCount ? texts[index] : QString();
}

} // namespace packetsim
