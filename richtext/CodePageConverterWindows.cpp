#include "richtext/CodePageConverter.h"

#include <array>
#include <windows.h>

namespace packetsim {

namespace {

constexpr UINT Utf8CodePage = 65001;

class WindowsConverter final : public CodePageConverter {
  public:
    WindowsConverter(UINT codePage, const CPINFO& info)
        : codePage_(codePage), multiByte_(info.MaxCharSize > 1),
          // Windows fills the holes of its single-byte code pages with the C1
          // controls of the same number; iconv leaves them undefined, and so
          // do we, but in the ISO 8859 code pages, whose C1 controls are
          // characters.
          holesAreControls_(info.MaxCharSize == 1 && !(codePage >= 28591 && codePage <= 28606)) {}

    QString decode(const QByteArray& bytes) override {
        QString whole;
        if (DecodeStrictly(bytes.constData(), static_cast<int>(bytes.size()), whole)) {
            return whole;
        }
        // Character by character, so that a bad byte costs one U+FFFD and
        // the rest are still read.
        QString result;
        result.reserve(bytes.size());
        const char* data = bytes.constData();
        int left = static_cast<int>(bytes.size());
        while (left > 0) {
            const int length = CharacterLength(static_cast<unsigned char>(*data));
            if (length > left) {
                result.append(QChar::ReplacementCharacter);
                break; // an incomplete character at the end
            }
            QString character;
            if (DecodeStrictly(data, length, character)) {
                result.append(character);
                data += length;
                left -= length;
            } else {
                result.append(QChar::ReplacementCharacter);
                ++data;
                --left;
            }
        }
        return result;
    }

  private:
    // The bytes a character starting with `lead` takes in this code page.
    int CharacterLength(unsigned char lead) const {
        if (codePage_ == Utf8CodePage) {
            if (lead >= 0xF0 && lead <= 0xF4) {
                return 4;
            }
            if (lead >= 0xE0 && lead <= 0xEF) {
                return 3;
            }
            return lead >= 0xC2 && lead <= 0xDF ? 2 : 1;
        }
        return multiByte_ && IsDBCSLeadByteEx(codePage_, lead) ? 2 : 1;
    }

    bool DecodeStrictly(const char* data, int size, QString& text) const {
        if (size == 0) {
            text.clear();
            return true;
        }
        const int length = MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, data, size, nullptr, 0);
        if (length <= 0) {
            return false;
        }
        text.resize(length);
        MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, data, size,
                            reinterpret_cast<wchar_t*>(text.data()), length);
        if (holesAreControls_) {
            for (const QChar c : text) {
                if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) {
                    return false;
                }
            }
        }
        return true;
    }

    UINT codePage_;
    bool multiByte_;
    bool holesAreControls_;
};

} // namespace

std::unique_ptr<CodePageConverter> CodePageConverter::open(int codePage) {
    const auto page = static_cast<UINT>(codePage);
    CPINFO info{};
    if (codePage <= 0 || !IsValidCodePage(page) || !GetCPInfo(page, &info)) {
        return nullptr;
    }
    return std::make_unique<WindowsConverter>(page, info);
}

} // namespace packetsim
