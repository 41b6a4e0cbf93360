#pragma once
// The options of one batch, as read from the command line.

#include "batch/ModelParameters.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace packetsim {

enum class OutputFormat { Text, Csv, Json };

inline constexpr std::uint64_t DefaultMaxTicks = 100'000'000;

struct BatchOptions {
    ModelParameters parameters = ModelParameters::Defaults();
    // The parameters' values as the model will read them (for the manifest).
    std::array<double, ParameterCount> values{};
    std::uint64_t runs = 1;
    std::optional<std::uint64_t> seed; // none: from the clock at batch start
    unsigned jobs = 0;                 // 0: the number of cores
    OutputFormat format = OutputFormat::Text;
    std::uint64_t maxTicks = DefaultMaxTicks;
};

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    BatchOptions options;
    QString error; // names the option and the value at fault
};

// Reads the arguments (the program name first). Checks every value with the
// window's text rules before anything runs.
CommandLine ParseCommandLine(const QStringList& arguments);

QString HelpText();

// The program's name and version, one line, as --version prints it.
QString VersionText();

// The command that repeats a batch of the given seed (--jobs left out: it does
// not change the results).
QString RepeatCommand(const BatchOptions& options, std::uint64_t seed);

const char* FormatName(OutputFormat format);

} // namespace packetsim
