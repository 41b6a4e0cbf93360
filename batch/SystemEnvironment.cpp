#include "batch/BatchProgram.h"

#include <QLocale>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace packetsim {

BatchEnvironment SystemEnvironment(std::ostream& err) {
    BatchEnvironment environment;
    environment.formats = LocaleFormats::FromLocale(QLocale::system());
    environment.batchStart = QDateTime::currentDateTime();
    // Nanoseconds since the epoch, as the window program seeds its stream.
    environment.clockSeed =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    environment.cores = std::max(1u, std::thread::hardware_concurrency());
    if (isatty(STDERR_FILENO)) {
        environment.progress = &err;
    }
    environment.outputIsTerminal = isatty(STDOUT_FILENO);
    return environment;
}

} // namespace packetsim
