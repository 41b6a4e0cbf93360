#include "course/VariantStream.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace packetsim {

namespace {

void AppendBigEndian(QByteArray& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

} // namespace

VariantStream::VariantStream(const CourseSecret& secret, const QString& assignment, const QString& studentId,
                             std::uint32_t attempt)
    : key_(secret.bytes()), message_(assignment.toUtf8() + '\0' + studentId.toUtf8()) {
    if (attempt > 0) {
        message_.append('\0');
        AppendBigEndian(message_, attempt);
    }
}

std::uint8_t VariantStream::next() {
    if (used_ == block_.size()) {
        QByteArray message = message_;
        if (blocks_ > 0) {
            message.append('\1');
            AppendBigEndian(message, blocks_);
        }
        block_ = QMessageAuthenticationCode::hash(message, key_, QCryptographicHash::Sha256);
        used_ = 0;
        ++blocks_;
    }
    return static_cast<std::uint8_t>(block_[used_++]);
}

std::uint32_t VariantStream::pick(std::uint32_t count) {
    // 2^32 mod count, computed in 32 bits: the values below it are the uneven rest.
    const std::uint32_t rest = (0u - count) % count;
    while (true) {
        std::uint32_t value = 0;
        for (int k = 0; k < 4; ++k) {
            value = (value << 8) | next();
        }
        if (value >= rest) {
            return value % count;
        }
    }
}

std::uint64_t VariantStream::seed() {
    std::uint64_t value = 0;
    for (int k = 0; k < 8; ++k) {
        value = (value << 8) | next();
    }
    return value & ((std::uint64_t{1} << 53) - 1);
}

} // namespace packetsim
