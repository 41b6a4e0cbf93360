/*
 * Maps each display notification to its enumerator's spelling, returned as a string literal that
 * callers must not free.
 */
#include "model/Notifications.h"

namespace packetsim {

const char* NotificationName(Notification notification) {
    switch (notification) {
    case Notification::UM_STORE_A:
        return "UM_STORE_A";
    case Notification::UM_TIME:
        return "UM_TIME";
    case Notification::UM_LINK_AB1:
        return "UM_LINK_AB1";
    case Notification::UM_LINK_AB2:
        return "UM_LINK_AB2";
    case Notification::UM_STORE_B:
        return "UM_STORE_B";
    case Notification::UM_LINK_BC1:
        return "UM_LINK_BC1";
    case Notification::UM_LINK_BC2:
        return "UM_LINK_BC2";
    case Notification::UM_OUTPUT_C:
        return "UM_OUTPUT_C";
    }
    // Reached only by a value outside the eight enumerators, such as a cast integer.
    return "?";
}

} // namespace packetsim
