#include "batch/StandardStreams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace packetsim {

bool IsTerminal(StandardStream stream) {
    // The C runtime's isatty also says yes for NUL and other character
    // devices; only a console has a console mode.
    const HANDLE handle =
        GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

void WriteStandardStreamsAsBytes() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The texts are UTF-8 (the Russian report); a console shows them as such.
    SetConsoleOutputCP(CP_UTF8);
}

} // namespace packetsim
