#pragma once
// `packetsim-batch check`: students' reports (RTF or plain text, files or
// folders of them) proved by making each run again from the variant the
// roster and the secret give, and a gradebook of the verdicts on standard
// output. The check itself is course/SubmissionCheck's; this is its front.

#include <QStringList>

#include <ostream>

namespace packetsim {

// The arguments after "check" (the program name first). Prints the CSV
// gradebook `file,student,item,verdict,reason`, one row a report (a file
// without any gets one row). Returns the exit status: 0; 2 for a bad option,
// roster, template or secret (nothing checked). A file that cannot be read
// is a row of its own, not a failure; a folder gives its works as
// FindSubmissionFiles finds them.
int RunCheckCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);

} // namespace packetsim
