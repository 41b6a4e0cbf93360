#include "richtext/SystemReason.h"

#include <cstring>

namespace packetsim {

QString SystemReason(unsigned long error) {
    return QString::fromLocal8Bit(std::strerror(static_cast<int>(error)));
}

} // namespace packetsim
