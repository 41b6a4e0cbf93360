#include "RtfTestSupport.h"

namespace packetsim::test {

// Windows has no override of file permissions to drop: an administrator
// meets a read-only file as a user does.
WithoutPermissionOverride::WithoutPermissionOverride() = default;
WithoutPermissionOverride::~WithoutPermissionOverride() = default;

} // namespace packetsim::test
