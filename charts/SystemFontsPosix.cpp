#include "charts/SystemFonts.h"

namespace packetsim {

void UseSystemFontsOffscreen() {}

} // namespace packetsim
