#pragma once
// One code page's bytes to Unicode, with the system's own tables: the C
// library's iconv (CodePageConverterPosix.cpp) or the Windows API
// (CodePageConverterWindows.cpp). Both read a byte that starts no character
// of the code page, or a byte the code page leaves undefined, as one U+FFFD
// and go on with the next byte; a character cut off at the end is one U+FFFD.

#include <QByteArray>
#include <QString>

#include <memory>

namespace packetsim {

class CodePageConverter {
  public:
    // No converter when the system does not know the code page.
    static std::unique_ptr<CodePageConverter> open(int codePage);

    virtual ~CodePageConverter() = default;
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    virtual QString decode(const QByteArray& bytes) = 0;

  protected:
    CodePageConverter() = default;
};

} // namespace packetsim
