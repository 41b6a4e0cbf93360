#pragma once
// File contents into the rich-text box: RTF, or plain text when the contents
// are not RTF.

#include <QByteArrayView>

class QTextDocument;

namespace packetsim {

// Replaces the document's contents by the text of file contents, read as RTF
// when they begin with "{\rtf" and as plain text otherwise. Raises
// TextBoxLoadFailed when they can be read neither way; the document is then
// unchanged.
void ReadRichText(QByteArrayView data, QTextDocument& document);

} // namespace packetsim
