#pragma once
// The files a check takes from the paths it is given: a file as named, and
// from a folder every *.rtf and *.txt file below it. A folder of handed-in
// work is untrusted (an archive a student made, unpacked): the search is
// bounded, its order is the same on any machine, and it never leaves the
// folder by a link.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace packetsim {

struct SubmissionLimits {
    int maxDepth = 8;                               // folders below the one named
    qsizetype maxEntries = 50'000;                  // files and folders looked at in one folder named
    std::size_t maxFiles = 2'000;                   // works taken from one folder named
    qint64 maxFileBytes = qint64{16} * 1024 * 1024; // read of one work
    std::size_t maxReportsPerFile = 500;            // checked in one work
    // The threads a series table's runs are made again on; 0 for one a core.
    unsigned jobs = 0;
};

// One work to check, or a place in a folder that is a row of its own.
struct SubmissionFile {
    // As given; for a file found in a folder, the folder as given, "/" and
    // the file's place in it with "/" between its folders.
    QString path;
    // Why it is not read: a link out of the folder, a folder too deep, the
    // works beyond the bound. Empty for a work to read.
    QString refusal;
};

// The works of `paths`, in their order. A path that is not a folder is taken
// as it is (a missing or unreadable file is its own row when it is read). A
// folder gives its works in the order of their names (letters compared
// ignoring case first, then with it) at each level, a folder's works where
// its name stands among the files, to at most limits.maxDepth levels: names
// ending in ".rtf" or ".txt" in any case, hidden ones (".name") left out,
// one that is no regular file (a pipe, a device) a refusal. A
// link to a work inside the folder is read; a link that leads out of it, or
// nowhere, is a refusal where its name is a work's or it leads to a folder;
// a link to a folder inside is not followed (its works are found at their
// own place). A folder of more than limits.maxEntries entries is one refusal
// and nothing of it is read; beyond limits.maxFiles works, one refusal
// stands for the rest.
std::vector<SubmissionFile> FindSubmissionFiles(const QStringList& paths,
                                                const SubmissionLimits& limits = {});

// Whether a file's name is that of a work a folder is searched for.
bool IsSubmissionName(const QString& fileName);

} // namespace packetsim
