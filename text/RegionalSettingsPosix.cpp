#include "text/RegionalSettings.h"

namespace packetsim {

QLocale RegionalSettings() {
    return QLocale::system();
}

} // namespace packetsim
