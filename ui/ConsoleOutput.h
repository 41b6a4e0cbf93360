#pragma once
// Where --version and --help write their text. A window program on Windows
// has no console of its own; it writes to the console it was started from,
// or to wherever its output was redirected, as a console program does.

namespace packetsim {

// Makes standard output and error reach the starting console, where there is
// one and they are not redirected already. Nothing to do on Linux.
void ReachStartingConsole();

} // namespace packetsim
