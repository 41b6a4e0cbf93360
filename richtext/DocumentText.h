#pragma once
// The text of a document a student hands in: RTF as the window saves it (or
// as a word processor re-saves it), else plain text. The checker reads the
// lines of this text; it never sees the formatting.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace packetsim {

// The plain text of the file contents: RTF when they begin with "{\rtf",
// else plain text as DecodePlainText takes it. No value for contents that
// are neither, or RTF the reader refuses; `reason` then says why, in
// Russian ("RTF не читается: …", "ни RTF, ни текст"). Safe on any thread:
// the RTF is read into a text document of its own.
std::optional<QString> DocumentText(QByteArrayView bytes, QString& reason);

} // namespace packetsim
