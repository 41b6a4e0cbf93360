#include "richtext/CodePage.h"

#include <unordered_map>

namespace packetsim {

namespace {

std::unordered_map<char16_t, char> BuildDefaultEncoding() {
    std::unordered_map<char16_t, char> table;
    const std::unique_ptr<CodePageConverter> converter = CodePageConverter::open(DefaultCodePage);
    if (!converter) {
        return table;
    }
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const QString decoded = converter->decode(QByteArray(1, static_cast<char>(byte)));
        if (decoded.size() == 1 && decoded.front() != QChar::ReplacementCharacter) {
            table.emplace(decoded.front().unicode(), static_cast<char>(byte));
        }
    }
    return table;
}

} // namespace

int CodePageOfCharset(int charset) {
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

CodePageConverter* CodePageDecoder::converter(int codePage) {
    const auto found = converters_.find(codePage);
    if (found != converters_.end()) {
        return found->second;
    }
    CodePageConverter* chosen = nullptr;
    if (std::unique_ptr<CodePageConverter> opened = CodePageConverter::open(codePage)) {
        chosen = opened.get();
        opened_.push_back(std::move(opened));
    } else if (codePage != DefaultCodePage) {
        chosen = converter(DefaultCodePage);
    }
    converters_.emplace(codePage, chosen);
    return chosen;
}

QString CodePageDecoder::decode(int codePage, const QByteArray& bytes) {
    CodePageConverter* const chosen = converter(codePage);
    if (chosen == nullptr) {
        return QString(bytes.size(), QChar::ReplacementCharacter);
    }
    return chosen->decode(bytes);
}

char DefaultCodePageByte(char16_t character) {
    if (character < 0x80) {
        return static_cast<char>(character);
    }
    static const std::unordered_map<char16_t, char> table = BuildDefaultEncoding();
    const auto found = table.find(character);
    return found == table.end() ? '?' : found->second;
}

} // namespace packetsim
