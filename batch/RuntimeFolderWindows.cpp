#include "batch/RuntimeFolder.h"

namespace packetsim {

// Qt for Windows keeps its runtime files in the user's profile: nothing to make.
PrivateRuntimeFolder::PrivateRuntimeFolder() = default;

PrivateRuntimeFolder::~PrivateRuntimeFolder() = default;

} // namespace packetsim
