#include "course/Variant.h"

namespace packetsim {

QString ParameterValue(const ModelParameters& parameters, std::size_t parameter) {
    if (parameter == FailuresParameter) {
        return parameters.failures ? QStringLiteral("on") : QStringLiteral("off");
    }
    return parameters.texts.at(parameter);
}

void SetParameterValue(ModelParameters& parameters, std::size_t parameter, const QString& value) {
    if (parameter == FailuresParameter) {
        parameters.failures = value == QLatin1String("on");
    } else {
        parameters.texts.at(parameter) = value;
    }
}

} // namespace packetsim
