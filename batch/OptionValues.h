#pragma once
// Reading one option's value by the window's text rules, for the parts of the
// command line; a bad value becomes the message that names option and value.

#include "batch/BatchOptions.h"

#include <QCommandLineParser>
#include <QString>

#include <cstdint>

namespace packetsim {

// Raises the AppError of kind OptionRejected whose message names the option
// ("--runs: reason").
[[noreturn]] void Reject(const QString& option, const QString& reason);

// Integer text of the window; `minimum` is 0 or 1.
std::uint32_t ReadCount(const QString& option, const QString& text, std::int64_t minimum);

// Float text of the window with "." as decimal separator; a "," is taken for
// "." and the text is changed to match.
double ReadFloat(const QString& option, QString& text);

// --vary: the axes, the sweep's points and its size. Throws AppError.
void ReadSweep(const QCommandLineParser& parser, BatchOptions& options);

// --chart and --chart-file. Throws AppError.
void ReadChart(const QCommandLineParser& parser, BatchOptions& options);

} // namespace packetsim
