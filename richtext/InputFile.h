#pragma once
// Reading the program's input files whole, with the checks and errors the
// loaders share.

#include "text/AppError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace packetsim {

// The contents of a regular file; no value when there is no such file (a
// directory, a device or a pipe of that name does not count). Raises
// FileNotOpened, "Cannot open file "<absolute path>". <reason>", when the
// file exists but cannot be opened, and `readFailure` when reading it fails
// after it was opened.
std::optional<QByteArray> ReadInputFile(const QString& path, ErrorKind readFailure);

// The absolute form of a path for messages.
QString AbsolutePathForMessage(const QString& path);

} // namespace packetsim
