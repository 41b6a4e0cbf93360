#include "richtext/DocumentText.h"

#include "richtext/PlainText.h"
#include "richtext/RtfReader.h"
#include "text/AppError.h"

#include <QTextDocument>

namespace packetsim {

std::optional<QString> DocumentText(QByteArrayView bytes, QString& reason) {
    if (LooksLikeRtf(bytes)) {
        QTextDocument document;
        try {
            ReadRtf(bytes, document);
        } catch (const AppError& error) {
            reason = QStringLiteral("RTF не читается: ") + error.message();
            return std::nullopt;
        }
        return document.toPlainText();
    }
    std::optional<QString> text = DecodePlainText(bytes);
    if (!text) {
        reason = QStringLiteral("ни RTF, ни текст");
    }
    return text;
}

} // namespace packetsim
