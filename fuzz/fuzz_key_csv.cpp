// Any bytes as a teacher's key: rows that keep every rule the reader
// promises, or KeyRejected with its reason; never a crash, a hang or work
// beyond the file's bound.
#include "course/AnswerKey.h"
#include "experiments/Figures.h"
#include "text/AppError.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        for (const packetsim::KeyRow& row : packetsim::ReadKeyCsv(bytes)) {
            if (row.student.isEmpty() || row.student.size() > 200 || row.parameter.isEmpty() ||
                row.value.isEmpty() || row.task < 1 || row.task > 99 || row.runs < 2 ||
                packetsim::FigureIndex(row.figure) < 0 || !std::isfinite(row.mean) ||
                !std::isfinite(row.low) || !std::isfinite(row.high) ||
                !(row.low <= row.mean && row.mean <= row.high)) {
                std::abort();
            }
        }
    } catch (const packetsim::AppError& error) {
        if (error.kind() != packetsim::ErrorKind::KeyRejected ||
            !error.message().startsWith(QStringLiteral("Ключ"))) {
            std::abort();
        }
    }
    return 0;
}
