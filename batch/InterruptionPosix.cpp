#include "batch/BatchProgram.h"

#include <csignal>

namespace packetsim {

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnSignal(int) {
    interrupted.store(true);
}

} // namespace

const std::atomic<bool>* InstallInterruptHandlers() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The handler is reset on its first call: a second Ctrl+C does not wait
    // for the runs in progress.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return &interrupted;
}

} // namespace packetsim
