#include "batch/BatchProgram.h"
#include "batch/StandardStreams.h"
#include "text/RegionalSettings.h"

#include <QLocale>

#include <chrono>
#include <thread>

namespace packetsim {

std::uint64_t ClockSeed(std::chrono::system_clock::time_point now) {
    // Nanoseconds since the epoch, as the window program seeds its stream; the
    // low 53 bits still change every nanosecond and repeat only every 104 days.
    constexpr std::uint64_t below53 = (std::uint64_t{1} << 53) - 1;
    return static_cast<std::uint64_t>(
               std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count()) &
           below53;
}

BatchEnvironment SystemEnvironment(std::ostream& err) {
    WriteStandardStreamsAsBytes();
    BatchEnvironment environment;
    environment.formats = LocaleFormats::fromLocale(RegionalSettings());
    environment.batchStart = QDateTime::currentDateTime();
    environment.clockSeed = ClockSeed(std::chrono::system_clock::now());
    environment.cores = std::max(1u, std::thread::hardware_concurrency());
    if (IsTerminal(StandardStream::Error)) {
        environment.progress = &err;
    }
    environment.outputIsTerminal = IsTerminal(StandardStream::Output);
    environment.interrupt = InstallInterruptHandlers();
    return environment;
}

} // namespace packetsim
