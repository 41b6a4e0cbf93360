// Any bytes as a student's variant file: a variant that, written again,
// reads back the same and checks under the secret it was written with; or
// VariantRejected with its reason. Never a crash or a hang.
#include "course/VariantFile.h"
#include "text/AppError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const packetsim::CourseSecret secret(QByteArray(32, 's'));
    try {
        const packetsim::Variant variant = packetsim::ReadVariantFile(bytes);
        const QByteArray again = packetsim::WriteVariantFile(variant, secret);
        const packetsim::Variant reread = packetsim::ReadVariantFile(again);
        if (reread.parameters.texts != variant.parameters.texts || reread.seed != variant.seed ||
            reread.student.id != variant.student.id || reread.tasks.size() != variant.tasks.size() ||
            !packetsim::VariantCheckHolds(again, secret) ||
            packetsim::WriteVariantFile(reread, secret) != again) {
            std::abort();
        }
        packetsim::VariantCheckHolds(bytes, secret);
    } catch (const packetsim::AppError& error) {
        if (error.kind() != packetsim::ErrorKind::VariantRejected ||
            !error.message().startsWith(QStringLiteral("Файл варианта"))) {
            std::abort();
        }
    }
    return 0;
}
