#include "course/ParameterNames.h"

#include "experiments/ModelParameters.h"

namespace packetsim {

std::optional<std::size_t> ParameterOfName(const QString& name) {
    const QString wanted = name.simplified();
    for (std::size_t parameter = 0; parameter <= FailuresParameter; ++parameter) {
        QString caption = ParameterCaption(parameter);
        const QString bare = QString(caption).remove(QStringLiteral(" (мсек)"));
        if (wanted.compare(ParameterOption(parameter), Qt::CaseInsensitive) == 0 ||
            wanted.compare(caption, Qt::CaseInsensitive) == 0 ||
            wanted.compare(bare, Qt::CaseInsensitive) == 0) {
            return parameter;
        }
    }
    return std::nullopt;
}

} // namespace packetsim
