#include "experiments/PointSetting.h"

#include "experiments/NumberFormat.h"
#include "text/NumberText.h"

#include <cstdint>

namespace packetsim {

namespace {

QString PointLabel(const std::vector<SweepAxis>& axes, const std::vector<std::size_t>& at) {
    QStringList parts;
    for (std::size_t axis = 0; axis < axes.size(); ++axis) {
        parts.append(axes[axis].name + u'=' + axes[axis].values[static_cast<qsizetype>(at[axis])]);
    }
    return parts.join(QStringLiteral(", "));
}

// A count in digits, as the options give it ("1000000", not "1e+06"); the
// window's fields may hold negative counts, which the options refuse.
std::string CountText(double value) {
    const auto digits = JsonNumber(static_cast<std::uint64_t>(value < 0 ? -value : value));
    return value < 0 ? "-" + digits : digits;
}

} // namespace

std::vector<std::string> PointSetting::cells() const {
    std::vector<std::string> cells;
    cells.reserve(ParameterCount + 1);
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        cells.push_back(ParameterSpecs()[i].kind == ParameterKind::Count ? CountText(values[i])
                                                                         : JsonNumber(values[i]));
    }
    cells.emplace_back(parameters.failures ? "true" : "false");
    return cells;
}

double PointSetting::value(std::size_t parameter) const {
    if (parameter == FailuresParameter) {
        return parameters.failures ? 1 : 0;
    }
    return values.at(parameter);
}

const std::vector<std::string>& ParameterColumns() {
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> names;
        for (std::size_t parameter = 0; parameter <= FailuresParameter; ++parameter) {
            names.push_back(ParameterOption(parameter).toStdString());
        }
        return names;
    }();
    return columns;
}

std::array<double, ParameterCount> ReadValues(const ModelParameters& parameters, QChar decimalSeparator) {
    std::array<double, ParameterCount> values{};
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        const QString& text = parameters.texts[i];
        values[i] = ParameterSpecs()[i].kind == ParameterKind::Float
                        ? static_cast<double>(ParseFloatText(text, decimalSeparator))
                        : ParseIntegerText(text);
    }
    return values;
}

std::vector<PointSetting> GridPoints(const PointSetting& base, const SweepGrid& grid,
                                     const std::vector<std::size_t>& parameters) {
    std::vector<PointSetting> points;
    points.reserve(grid.points());
    for (std::size_t point = 0; point < grid.points(); ++point) {
        PointSetting setting = base;
        const auto at = grid.coordinates(point);
        for (std::size_t axis = 0; axis < parameters.size(); ++axis) {
            const QString& text = grid.axes()[axis].values[static_cast<qsizetype>(at[axis])];
            if (parameters[axis] == FailuresParameter) {
                setting.parameters.failures = text == QLatin1String("on");
            } else {
                setting.parameters.texts[parameters[axis]] = text;
            }
        }
        setting.label = PointLabel(grid.axes(), at);
        points.push_back(std::move(setting));
    }
    return points;
}

} // namespace packetsim
