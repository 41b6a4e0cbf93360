#include "ui/ConsoleOutput.h"

#include <cstdio>
#include <windows.h>

namespace packetsim {

namespace {

bool IsRedirected(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void ReachStartingConsole() {
    const bool outputRedirected = IsRedirected(STD_OUTPUT_HANDLE);
    const bool errorsRedirected = IsRedirected(STD_ERROR_HANDLE);
    if ((outputRedirected && errorsRedirected) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    // Reopened only now that the console is there: the C runtime's streams
    // were bound to nothing at start-up.
    std::FILE* reopened = nullptr;
    if (!outputRedirected) {
        freopen_s(&reopened, "CONOUT$", "w", stdout);
    }
    if (!errorsRedirected) {
        freopen_s(&reopened, "CONOUT$", "w", stderr);
    }
}

} // namespace packetsim
