#pragma once
// The text of a document a student hands in: RTF as the window saves it (or
// as a word processor re-saves it), else plain text. The checker reads the
// lines of this text; it never sees the formatting. A table read from RTF
// keeps its rows and columns: a row a line, its cells apart by tabs. Plain
// text is taken as it stands, where a word processor's export may have put
// each cell of a table on a line of its own.

#include <QByteArrayView>
#include <QString>

#include <optional>

class QTextDocument;

namespace packetsim {

// The plain text of the file contents: RTF when they begin with "{\rtf",
// else plain text as DecodePlainText takes it. No value for contents that
// are neither, or RTF the reader refuses; `reason` then says why, in
// Russian ("RTF не читается: …", "ни RTF, ни текст"). Safe on any thread:
// the RTF is read into a text document of its own.
std::optional<QString> DocumentText(QByteArrayView bytes, QString& reason);

// The document's text, a line per paragraph; each row of a table one line,
// its cells apart by a tab (the paragraphs of a cell joined by a blank).
// Where toPlainText would put every cell on a line of its own, a table read
// from this text still has its rows and columns.
QString DocumentPlainText(const QTextDocument& document);

} // namespace packetsim
