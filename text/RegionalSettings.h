#pragma once
// The user's regional settings, which the starters may choose for the
// program: Russian unless PACKETSIM_KEEP_LOCALE=1, by setting LC_ALL. On Linux
// Qt's system locale follows LC_ALL itself (RegionalSettingsPosix.cpp). On
// Windows it follows the user's settings in the Control Panel only, so LC_ALL
// is read here (RegionalSettingsWindows.cpp).

#include <QLocale>

namespace packetsim {

QLocale RegionalSettings();

} // namespace packetsim
