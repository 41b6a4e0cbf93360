/*
 * Holds the failure caption, built on first use and shared by reference.
 */
#include "model/PacketFlow.h"

namespace packetsim {

const QString& FailureCaption() {
    static const QString caption = QStringLiteral("СБОЙ");
    return caption;
}

} // namespace packetsim
