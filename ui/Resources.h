#pragma once
// The pictures and icons compiled into the program.

class QIcon;

namespace packetsim {

// Registers the compiled-in resources (they live in a static library, whose
// initialiser nothing else would pull in). Safe to call more than once.
void InitResources();

// The application icon in all its sizes.
QIcon ApplicationIcon();

} // namespace packetsim
