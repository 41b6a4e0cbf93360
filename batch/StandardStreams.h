#pragma once
// The batch runner's standard streams where the platforms differ:
// StandardStreamsPosix.cpp and StandardStreamsWindows.cpp.

namespace packetsim {

enum class StandardStream { Output, Error };

// Whether the stream goes to a terminal (the progress bar and the hint on
// binary output depend on it): isatty on POSIX systems, a console on Windows.
bool IsTerminal(StandardStream stream);

// Has standard output and standard error written as the bytes they are
// given. Windows' C runtime would write "\r\n" for every "\n", and the output
// of a seed is the same bytes on every system.
void WriteStandardStreamsAsBytes();

} // namespace packetsim
