#pragma once
// A rich-text document as plain text, its tables kept apart from its lines.

#include <QString>

class QTextDocument;

namespace packetsim {

// The document's text, a line per paragraph; each row of a table one line,
// its cells apart by a tab (the paragraphs of a cell joined by a blank).
// Where toPlainText would put every cell on a line of its own, a table read
// from this text still has its rows and columns.
QString DocumentPlainText(const QTextDocument& document);

} // namespace packetsim
