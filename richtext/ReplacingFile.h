#pragma once
// Writing a whole file so that readers see either the old file or the
// complete new one, never a part.

#include <QByteArray>
#include <QString>

#include <functional>
#include <string_view>

namespace packetsim {

// Writes the bytes to a new file beside `path` and renames it over `path`.
// Raises FileNotCreated (with the absolute path and the system's reason) when
// the file cannot be created or put in place, TextBoxSaveFailed when writing
// fails; nothing is left behind in either case. An existing file that the
// user may not write is refused as the system would refuse opening it.
void WriteReplacingFile(const QString& path, const QByteArray& bytes);

// Where a file's content is too large to hold at once, its producer hands it
// over piece by piece to the sink it is given.
using FileSink = std::function<void(std::string_view)>;
using FileContent = std::function<void(const FileSink&)>;

// The same, the content written as `content` produces it. An error the
// producer raises goes on to the caller, and the file stays as it was.
void WriteReplacingFile(const QString& path, const FileContent& content);

} // namespace packetsim
