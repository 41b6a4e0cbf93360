#pragma once
// A new file that its owner alone may read and write, for what others must
// not see (the course secret). Each platform says "owner only" in its own
// terms: permission bits 0600 on POSIX systems (OwnerOnlyFilePosix.cpp), a
// protected access list naming the user alone on Windows
// (OwnerOnlyFileWindows.cpp), where a file would otherwise take its folder's
// inherited entries, and with them readers the user never chose.

#include <QByteArray>
#include <QString>

namespace packetsim {

// Creates the file at `path` for its owner only and writes `bytes` into it.
// The file is made exclusively: where one already is (made by another process
// since the caller looked, say), nothing is written and the answer is false.
// FileNotCreated when it cannot be made or written; a file left half written
// is removed. The message names the path and the system's reason, never the
// bytes.
bool CreateOwnerOnlyFile(const QString& path, const QByteArray& bytes);

} // namespace packetsim
