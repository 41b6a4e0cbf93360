#pragma once
// The system's own words for why a file operation failed, as the messages
// quote them: strerror's on POSIX systems (SystemReasonPosix.cpp), the
// Windows API's on Windows (SystemReasonWindows.cpp).

#include <QString>

namespace packetsim {

// For an errno value on POSIX systems, a GetLastError() value on Windows.
QString SystemReason(unsigned long error);

} // namespace packetsim
