#pragma once
// The journal of the window program's runs: one for the life of the process,
// like its model state, recorded by the timer's handler.

#include "journal/TickJournal.h"

namespace packetsim {

TickJournal& TheTickJournal();

} // namespace packetsim
