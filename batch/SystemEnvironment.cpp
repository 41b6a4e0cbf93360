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
    // Nanoseconds since the epoch, as the window program seeds its stream,
    // kept below 2^53 so that JavaScript, R and jsonlite read it exactly from
    // the output and the batch can be repeated from what they read.
    constexpr std::uint64_t below53 = (std::uint64_t{1} << 53) - 1;
    environment.clockSeed =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count()) &
        below53;
    environment.cores = std::max(1u, std::thread::hardware_concurrency());
    if (isatty(STDERR_FILENO)) {
        environment.progress = &err;
    }
    environment.outputIsTerminal = isatty(STDOUT_FILENO);
    environment.interrupt = InstallInterruptHandlers();
    return environment;
}

} // namespace packetsim
