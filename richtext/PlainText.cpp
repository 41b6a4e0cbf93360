#include "richtext/PlainText.h"

#include "richtext/CodePage.h"

#include <QStringDecoder>

namespace packetsim {

namespace {

std::optional<QString> DecodeUtf16(QByteArrayView data) {
    QStringDecoder decoder(QStringConverter::Utf16);
    QString text = decoder.decode(data);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

std::optional<QString> DecodeEightBit(QByteArrayView data) {
    if (data.contains('\0')) {
        return std::nullopt;
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError()) {
        return text;
    }
    CodePageDecoder decoder;
    return decoder.decode(DefaultCodePage, data.toByteArray());
}

QString UnifyLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

std::optional<QString> DecodePlainText(QByteArrayView data) {
    std::optional<QString> text;
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        text = DecodeUtf16(data);
    } else {
        text = DecodeEightBit(data.startsWith("\xEF\xBB\xBF") ? data.sliced(3) : data);
    }
    if (!text) {
        return std::nullopt;
    }
    return UnifyLineBreaks(std::move(*text));
}

} // namespace packetsim
