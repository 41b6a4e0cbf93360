#include "richtext/CodePageConverter.h"

#include <array>
#include <cerrno>
#include <iconv.h>

namespace packetsim {

namespace {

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
        return "CP" + QByteArray::number(codePage);
    }
}

class IconvConverter final : public CodePageConverter {
  public:
    explicit IconvConverter(iconv_t cd) : cd_(cd) {}
    ~IconvConverter() override { iconv_close(cd_); }

    // Runs one conversion; a byte that starts no character costs one U+FFFD
    // and is stepped over, so the loop always moves forward.
    QString decode(const QByteArray& bytes) override {
        QString result;
        result.reserve(bytes.size());
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes.constData());
        size_t inLeft = static_cast<size_t>(bytes.size());
        std::array<char16_t, 256> buffer{};
        while (inLeft > 0) {
            char* out = reinterpret_cast<char*>(buffer.data());
            size_t outLeft = sizeof(buffer);
            const size_t done = iconv(cd_, &in, &inLeft, &out, &outLeft);
            const int error = errno;
            const auto produced = static_cast<qsizetype>((sizeof(buffer) - outLeft) / sizeof(char16_t));
            result.append(QStringView(buffer.data(), produced));
            if (done != static_cast<size_t>(-1) || error == E2BIG) {
                continue;
            }
            result.append(QChar::ReplacementCharacter);
            if (error == EINVAL) {
                break; // an incomplete character at the end
            }
            ++in;
            --inLeft;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return result;
    }

  private:
    iconv_t cd_;
};

} // namespace

std::unique_ptr<CodePageConverter> CodePageConverter::open(int codePage) {
    // Code pages that could turn bytes into control characters of the
    // converter itself (stateful encodings) are not among the ones RTF uses.
    const iconv_t cd = iconv_open("UTF-16LE", IconvName(codePage).constData());
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv's failure value, only compared, never dereferenced
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return nullptr;
    }
    return std::make_unique<IconvConverter>(cd);
}

} // namespace packetsim
