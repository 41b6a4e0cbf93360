#pragma once
// Loading the assignment text into the report box.

#include <QString>

class QTextDocument;

namespace packetsim {

enum class LoadOutcome { Loaded, Missing };

// Loads the file into the document, replacing its contents, as RTF or, when
// it is not RTF, as plain text. Missing when there is no regular file of that
// name (the caller shows its notice; the document is unchanged). Raises
// FileNotOpened when the file cannot be opened and TextBoxLoadFailed when its
// contents are neither RTF nor text; the document is unchanged then.
LoadOutcome LoadAssignment(const QString& path, QTextDocument& document);

} // namespace packetsim
