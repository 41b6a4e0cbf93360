#include "batch/StandardStreams.h"

#include <unistd.h>

namespace packetsim {

bool IsTerminal(StandardStream stream) {
    return isatty(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO) != 0;
}

void WriteStandardStreamsAsBytes() {
    // They are.
}

} // namespace packetsim
