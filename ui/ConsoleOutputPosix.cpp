#include "ui/ConsoleOutput.h"

namespace packetsim {

void ReachStartingConsole() {}

} // namespace packetsim
