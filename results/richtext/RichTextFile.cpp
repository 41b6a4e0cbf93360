#include "results/richtext/RichTextFile.h"

#include "results/richtext/PlainText.h"
#include "results/richtext/RtfReader.h"
#include "text/AppError.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace packetsim {

namespace {

// The document is built aside and moved in only when complete, so a failed
// read leaves the box as it was.
void ReplaceContents(QTextDocument& target, const QTextDocument& source) {
    QTextCursor cursor(&target);
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockCharFormat(source.begin().charFormat());
    cursor.insertFragment(QTextDocumentFragment(&source));
}

} // namespace

void ReadRichText(QByteArrayView data, QTextDocument& document) {
    QTextDocument read;
    read.setUndoRedoEnabled(false);
    read.setDefaultFont(document.defaultFont());
    if (LooksLikeRtf(data)) {
        ReadRtf(data, read);
    } else {
        const std::optional<QString> text = DecodePlainText(data);
        if (!text) {
            Raise(ErrorKind::TextBoxLoadFailed);
        }
        read.setPlainText(*text);
    }
    ReplaceContents(document, read);
}

} // namespace packetsim
