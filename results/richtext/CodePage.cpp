/*
 * Translates between code page bytes and Unicode through iconv. Decoding looks up or opens a
 * converter for the code page and then runs Convert, which substitutes a replacement character for
 * what it cannot read and carries on. The reverse direction serves the default code page only and
 * uses a table made by decoding each upper byte once, so both directions agree.
 */
#include "results/richtext/CodePage.h"

#include <array>
#include <cerrno>
#include <unordered_map>

namespace packetsim {

namespace {

// NOLINTNEXTLINE(performance-no-int-to-ptr): iconv's failure value, only compared, never dereferenced
const iconv_t InvalidConverter = reinterpret_cast<iconv_t>(-1);

QByteArray IconvName(int codePage) {
    switch (codePage) {
    case 10000:
        return QByteArrayLiteral("MACINTOSH");
    case 65001:
        return QByteArrayLiteral("UTF-8");
    case 20866:
        return QByteArrayLiteral("KOI8-R");
    case 21866:
        return QByteArrayLiteral("KOI8-U");
    case 28591:
        return QByteArrayLiteral("ISO-8859-1");
    case 28595:
        return QByteArrayLiteral("ISO-8859-5");
    default:
        // Other pages are named by number, so 1251 becomes CP1251. A name that iconv does not know
        // makes the open fail, which the callers check.
        return "CP" + QByteArray::number(codePage);
    }
}

iconv_t OpenToUtf16(int codePage) {
    // Code pages that could turn bytes into control characters of the
    // converter itself (stateful encodings) are not among the ones RTF uses.
    return iconv_open("UTF-16LE", IconvName(codePage).constData());
}

// Runs one conversion; a byte that starts no character costs one U+FFFD and
// is stepped over, so the loop always moves forward.
QString Convert(iconv_t cd, const QByteArray& bytes) {
    QString result;
    result.reserve(bytes.size());
    // Null buffers put the descriptor back into its initial state. It is reused between runs, and
    // state left by an earlier one would affect this text.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    std::array<char16_t, 256> buffer{};
    while (inLeft > 0) {
        char* out = reinterpret_cast<char*>(buffer.data());
        size_t outLeft = sizeof(buffer);
        const size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
        // Saved at once, since the append below may allocate and change errno. It has meaning only
        // when the call returned -1.
        const int error = errno;
        const auto produced = static_cast<qsizetype>((sizeof(buffer) - outLeft) / sizeof(char16_t));
        result.append(QStringView(buffer.data(), produced));
        // E2BIG means only that the buffer is full. What was produced is already appended, and the
        // next pass goes on from the advanced input pointer.
        if (done != static_cast<size_t>(-1) || error == E2BIG) {
            continue;
        }
        result.append(QChar::ReplacementCharacter);
        if (error == EINVAL) {
            break; // an incomplete character at the end
        }
        // Only the offending byte is skipped. In UTF-8, the bytes 41 FF 42 come out as A, U+FFFD,
        // B.
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return result;
}

std::unordered_map<char16_t, char> BuildDefaultEncoding() {
    std::unordered_map<char16_t, char> table;
    const iconv_t cd = OpenToUtf16(DefaultCodePage);
    if (cd == InvalidConverter) {
        // With an empty table, DefaultCodePageByte answers '?' for everything beyond ASCII.
        return table;
    }
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const QString decoded = Convert(cd, QByteArray(1, static_cast<char>(byte)));
        // Bytes that the code page leaves undefined decode to U+FFFD and stay out of the table, so
        // that character is not mapped to an arbitrary byte.
        if (decoded.size() == 1 && decoded.front() != QChar::ReplacementCharacter) {
            table.emplace(decoded.front().unicode(), static_cast<char>(byte));
        }
    }
    iconv_close(cd);
    return table;
}

} // namespace

// For example, charset 204 gives 1251 and charset 238 gives 1250.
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

CodePageDecoder::~CodePageDecoder() {
    // Walks opened_ rather than the map, where one descriptor can stand under several code pages
    // and would be closed twice.
    for (const iconv_t cd : opened_) {
        iconv_close(cd);
    }
}

iconv_t CodePageDecoder::converter(int codePage) {
    const auto found = converters_.find(codePage);
    if (found != converters_.end()) {
        return found->second;
    }
    iconv_t cd = OpenToUtf16(codePage);
    if (cd != InvalidConverter) {
        opened_.push_back(cd);
    } else if (codePage != DefaultCodePage) {
        // The recursion goes one level deep at most, as the default page does not enter this
        // branch.
        cd = converter(DefaultCodePage);
    }
    // A failed open is stored too, so it is not tried again for each run of bytes.
    converters_.emplace(codePage, cd);
    return cd;
}

QString CodePageDecoder::decode(int codePage, const QByteArray& bytes) {
    const iconv_t cd = converter(codePage);
    if (cd == InvalidConverter) {
        return QString(bytes.size(), QChar::ReplacementCharacter);
    }
    return Convert(cd, bytes);
}

char DefaultCodePageByte(char16_t character) {
    if (character < 0x80) {
        return static_cast<char>(character);
    }
    // Built on the first character beyond ASCII and kept for the rest of the program.
    static const std::unordered_map<char16_t, char> table = BuildDefaultEncoding();
    const auto found = table.find(character);
    return found == table.end() ? '?' : found->second;
}

} // namespace packetsim
