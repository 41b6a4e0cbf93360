#pragma once
// The eight display notifications, with the numbers of the private window
// messages they stand for (counted from WM_USER = 1024). The window program
// uses the same numbers as its custom event types.

namespace packetsim {

enum class Notification : int {
    UM_STORE_A = 0x0478,  // 1144
    UM_TIME = 0x048C,     // 1164
    UM_LINK_AB1 = 0x04A0, // 1184
    UM_LINK_AB2 = 0x04A5, // 1189
    UM_STORE_B = 0x04B4,  // 1204
    UM_LINK_BC1 = 0x04DC, // 1244
    UM_LINK_BC2 = 0x04E6, // 1254
    UM_OUTPUT_C = 0x0504, // 1284
};

inline constexpr Notification AllNotifications[] = {
    Notification::UM_STORE_A, Notification::UM_TIME,     Notification::UM_LINK_AB1, Notification::UM_LINK_AB2,
    Notification::UM_STORE_B, Notification::UM_LINK_BC1, Notification::UM_LINK_BC2, Notification::UM_OUTPUT_C,
};

const char* NotificationName(Notification notification);

} // namespace packetsim
