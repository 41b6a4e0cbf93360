#include "batch/BatchProgram.h"

#include <windows.h>

namespace packetsim {

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from the console's control thread");

// Windows calls this on a thread of its own for Ctrl+C, Ctrl+Break and the
// console window's closing, the counterparts of SIGINT and SIGTERM.
BOOL WINAPI OnConsoleControl(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
        // Handled the first time only: a second Ctrl+C goes on to the
        // system's handler, which ends the process without waiting for the
        // runs in progress.
        return interrupted.exchange(true) ? FALSE : TRUE;
    default:
        return FALSE;
    }
}

} // namespace

const std::atomic<bool>* InstallInterruptHandlers() {
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    return &interrupted;
}

} // namespace packetsim
