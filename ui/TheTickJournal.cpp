/*
 * Hands callers one shared journal by reference.
 */
#include "ui/TheTickJournal.h"

namespace packetsim {

TickJournal& TheTickJournal() {
    // Constructed on the first call.
    static TickJournal journal;
    return journal;
}

} // namespace packetsim
