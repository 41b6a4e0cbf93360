#pragma once
// Writing a whole file so that readers see either the old file or the
// complete new one, never a part.

#include <QByteArray>
#include <QString>

namespace packetsim {

// Writes the bytes to a new file beside `path` and renames it over `path`.
// Raises FileNotCreated (with the absolute path and the system's reason) when
// the file cannot be created or put in place, TextBoxSaveFailed when writing
// fails; nothing is left behind in either case. An existing file that the
// user may not write is refused as the system would refuse opening it.
void WriteReplacingFile(const QString& path, const QByteArray& bytes);

} // namespace packetsim
