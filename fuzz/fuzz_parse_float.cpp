// Any bytes as a parameter field's text, under a comma when the first byte
// is ",", else under a point: float text either gives a finite value or
// rejects the text with its own message, and the written forms of a value
// read back (the fixed form's two digits may round beyond the extended range
// near its top, so that one is read back below it only).
#include "text/AppError.h"
#include "text/NumberText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using packetsim::AppError;
using packetsim::ErrorKind;

namespace {

void CheckWrittenForms(long double value, QChar separator) {
    if (!std::isfinite(value))
        std::abort();
    const QString general = packetsim::GeneralFloatText(value, separator);
    packetsim::ParseFloatText(general, separator); // must not raise
    const QString fixed = packetsim::FixedText(value, 6);
    if (fixed.size() < 6)
        std::abort();
    if (std::fabs(value) < 1e4930L)
        packetsim::ParseFloatText(fixed.trimmed(), u'.'); // must not raise
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QChar separator = data[0] == ',' ? QChar(u',') : QChar(u'.');
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    long double value = 0;
    try {
        value = packetsim::ParseFloatText(text, separator);
    } catch (const AppError& e) {
        if (e.kind() != ErrorKind::FloatTextRejected)
            std::abort();
        if (e.message() != QStringLiteral("'%1' is not a valid floating point value").arg(text))
            std::abort();
        return 0;
    }
    CheckWrittenForms(value, separator);
    return 0;
}
