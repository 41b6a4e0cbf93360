// Any bytes as a variant template: a template whose lists are bounded and
// whose constraints name parameters it gives values, or TemplateRejected
// with its reason. Never a crash or a hang.
#include "course/VariantTemplate.h"
#include "experiments/ModelParameters.h"
#include "experiments/SweepGrid.h"
#include "text/AppError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const packetsim::VariantTemplate read = packetsim::ReadVariantTemplate(bytes);
        if (read.assignment.isEmpty() || read.varied.size() > packetsim::FailuresParameter + 1 ||
            read.tasks.size() > static_cast<std::size_t>(packetsim::MaxTemplateTasks)) {
            std::abort();
        }
        for (const packetsim::VariedParameter& varied : read.varied) {
            if (varied.values.isEmpty() ||
                static_cast<std::size_t>(varied.values.size()) > packetsim::MaxAxisValues) {
                std::abort();
            }
        }
        for (const packetsim::TaskPlan& task : read.tasks) {
            if (task.values.size() > packetsim::MaxTaskValues) {
                std::abort();
            }
        }
    } catch (const packetsim::AppError& error) {
        if (error.kind() != packetsim::ErrorKind::TemplateRejected ||
            !error.message().startsWith(QStringLiteral("Шаблон вариантов"))) {
            std::abort();
        }
    }
    return 0;
}
