// Any bytes as a parameter field's text: integer text either gives a value
// or rejects the text with its own message, and a value survives a round
// trip through its decimal text.
#include "text/AppError.h"
#include "text/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using packetsim::AppError;
using packetsim::ErrorKind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const std::int32_t value = packetsim::ParseIntegerText(text);
        if (packetsim::ParseIntegerText(QString::number(value)) != value)
            std::abort();
    } catch (const AppError& e) {
        if (e.kind() != ErrorKind::IntegerTextRejected)
            std::abort();
        if (e.message() != QStringLiteral("'%1' is not a valid integer value").arg(text))
            std::abort();
    }
    return 0;
}
