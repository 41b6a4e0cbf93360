#pragma once
// A parameter as a teacher names it in a template: its option name in any
// case ("lambda1", "Lambda1", "capacityP", "failures") or the window's
// label with or without its unit («Ёмкость P», «t2 (мсек)», «Сбои»).

#include <QString>

#include <cstddef>
#include <optional>

namespace packetsim {

// The parameter's index, as experiments/ModelParameters.h numbers them
// (FailuresParameter for the check box); none for any other name.
std::optional<std::size_t> ParameterOfName(const QString& name);

} // namespace packetsim
