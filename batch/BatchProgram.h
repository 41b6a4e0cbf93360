#pragma once
// The batch program as a function: options in, output and exit status out.
// main() hands it the real environment; the tests hand it a fixed one.

#include "text/LocaleFormats.h"

#include <QDateTime>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>

namespace packetsim {

struct BatchEnvironment {
    // Date and time forms of the reports' first lines. The decimal separator
    // is replaced by "." whatever the locale says.
    LocaleFormats formats = LocaleFormats::defaults();
    QDateTime batchStart;             // dates every report of the batch
    std::uint64_t clockSeed = 0;      // the seed when --seed is not given
    unsigned cores = 1;               // the default of --jobs
    std::ostream* progress = nullptr; // standard error when it is a terminal
    bool outputIsTerminal = false;    // standard output is a terminal too
    // Set by SIGINT or SIGTERM (Ctrl+C on Windows): no further run starts, and the batch ends with
    // what it has done.
    const std::atomic<bool>* interrupt = nullptr;
};

// Installs the handlers of SIGINT and SIGTERM (InterruptionPosix.cpp), or of
// Ctrl+C, Ctrl+Break and the console's closing on Windows
// (InterruptionWindows.cpp), that set the flag it returns. A second signal
// ends the process at once.
const std::atomic<bool>* InstallInterruptHandlers();

// The seed of a batch without --seed: nanoseconds since 1970, kept below 2^53
// so that JavaScript, R and jsonlite read it exactly from the output and the
// batch can be repeated from what they read.
std::uint64_t ClockSeed(std::chrono::system_clock::time_point now);

// The environment of this process: the system locale, the clock, the cores,
// and whether standard error and standard output are terminals.
BatchEnvironment SystemEnvironment(std::ostream& err);

enum ExitStatus { ExitOk = 0, ExitRunFailed = 1, ExitBadOption = 2, ExitInterrupted = 130 };

// Parses the arguments (program name first), runs the batch and writes its
// output to `out`; messages go to `err`. Sets the process-wide LocaleFormats
// before the first run. Returns the exit status.
int RunBatchProgram(const QStringList& arguments, std::ostream& out, std::ostream& err,
                    const BatchEnvironment& environment);

} // namespace packetsim
