#include "RtfTestSupport.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace packetsim::test {

namespace {

bool SetDacCapabilities(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    if ((data[0].permitted & mask) != mask) {
        return false;
    }
    data[0].effective = on ? data[0].effective | mask : data[0].effective & ~mask;
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

WithoutPermissionOverride::WithoutPermissionOverride() : dropped_(SetDacCapabilities(false)) {}
WithoutPermissionOverride::~WithoutPermissionOverride() {
    if (dropped_) {
        SetDacCapabilities(true);
    }
}

} // namespace packetsim::test
