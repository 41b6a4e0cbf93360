#include "richtext/RichTextFile.h"

#include "richtext/PlainText.h"
#include "richtext/RtfReader.h"
#include "text/AppError.h"

#include <QTextDocument>

namespace packetsim {

void ReadRichText(QByteArrayView data, QTextDocument& document) {
    if (LooksLikeRtf(data)) {
        ReadRtf(data, document);
        return;
    }
    const std::optional<QString> text = DecodePlainText(data);
    if (!text) {
        Raise(ErrorKind::TextBoxLoadFailed);
    }
    document.setPlainText(*text);
}

} // namespace packetsim
