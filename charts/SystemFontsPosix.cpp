#include "charts/SystemFonts.h"

namespace packetsim {

void UseSystemFontsOffscreen() {}

void ChooseOffscreenFont() {}

} // namespace packetsim
