// Any bytes as the text of --vary: it gives at most the allowed number of
// values, a range's values rising by its step, or a reason to refuse it;
// never a crash, and never a huge range made before it is refused.
#include "experiments/SweepAxis.h"
#include "text/AppError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t maxValues = 1000;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const packetsim::SweepAxis axis = packetsim::ParseSweepAxis(text, maxValues);
        if (axis.values.isEmpty() || static_cast<std::size_t>(axis.values.size()) > maxValues)
            std::abort();
        if (axis.name.isEmpty())
            std::abort();
        const bool range = text.mid(text.indexOf(u'=') + 1).count(u':') == 2;
        for (qsizetype i = 1; range && i < axis.values.size(); ++i) {
            if (!(axis.values[i - 1].toDouble() <= axis.values[i].toDouble()))
                std::abort();
        }
    } catch (const packetsim::AppError& error) {
        if (error.kind() != packetsim::ErrorKind::SweepTextRejected || error.message().isEmpty())
            std::abort();
    }
    return 0;
}
