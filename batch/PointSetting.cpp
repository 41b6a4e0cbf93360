/*
 * Turns one point's settings into table cells and supplies the matching column names, both in the
 * order of ParameterSpecs() with failures last.
 */
#include "batch/PointSetting.h"

#include "batch/NumberFormat.h"

#include <cstdint>

namespace packetsim {

std::vector<std::string> PointSetting::cells() const {
    std::vector<std::string> cells;
    cells.reserve(ParameterCount + 1);
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        // Counts are held as doubles too, and the cast sends them through the integer form of
        // JsonNumber.
        cells.push_back(ParameterSpecs()[i].kind == ParameterKind::Count
                            ? JsonNumber(static_cast<std::uint64_t>(values[i]))
                            : JsonNumber(values[i]));
    }
    cells.emplace_back(parameters.failures ? "true" : "false");
    return cells;
}

const std::vector<std::string>& ParameterColumns() {
    // Built once, on the first call, so the returned reference stays valid afterwards.
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> names;
        for (const auto& field : ParameterSpecs()) {
            names.emplace_back(field.option);
        }
        names.emplace_back("failures");
        return names;
    }();
    return columns;
}

} // namespace packetsim
