#pragma once
// The figures of a run by name, in one fixed order: the CSV columns and the
// rows of the summary.

#include "experiments/RunResult.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace packetsim {

// Absent (a series of a run that did not finish, a series' mean without
// values or its deviation below two values), a count, or a real value.
using FigureValue = std::variant<std::monostate, std::uint64_t, double>;

struct Figure {
    std::string name; // "modelTime", "transfersAB1", "t4.mean", "utilisationBC2", ...
    std::function<FigureValue(const RunResult&)> value;
};

const std::vector<Figure>& Figures();

// The index in Figures() of a name, or -1.
int FigureIndex(const std::string& name);

// The figure in the report's Russian wording ("вероятность подключ резерв., %"),
// for chart axes; figures the report does not show get words in its style.
QString FigureLabel(const std::string& name);

// The value as a double; not a number when absent.
double FigureReal(const FigureValue& value);

inline constexpr const char* LinkNames[] = {"AB1", "AB2", "BC1", "BC2"};

} // namespace packetsim
