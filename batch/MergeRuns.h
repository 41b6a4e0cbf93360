#pragma once
// `packetsim-batch merge`: the runs tables of shards (--format csv or json,
// cut with --first-run) joined into the runs table and summary one batch
// would give.

#include <QString>
#include <QStringList>

#include <ostream>
#include <string>
#include <vector>

namespace packetsim {

// The cells of one CSV line of the runs tables (quoted cells unquoted).
std::vector<std::string> SplitCsvLine(const std::string& line);

// Writes the runs in point order, then run order, to `out`, and the summary
// table in the runs' format to `summaryFile` (none when empty). Returns the exit status: 0, or 2
// when a file cannot be read, its header differs, a run appears twice or a
// point's runs have a gap. Runs missing before a point's first or after its
// last cannot be told from a batch that has fewer: those shards are the
// caller's to count.
int MergeRunTables(const QStringList& files, const QString& summaryFile, std::ostream& out,
                   std::ostream& err);

} // namespace packetsim
