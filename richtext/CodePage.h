#pragma once
// Conversion between Windows code pages and Unicode for the RTF reader and
// writer, with the system's tables (richtext/CodePageConverter.h).

#include "richtext/CodePageConverter.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace packetsim {

// The code page that RTF text falls back to when a document names none, and
// the one our writer declares.
inline constexpr int DefaultCodePage = 1251;

// The code page of an RTF font character set (\fcharsetN); 0 when the font
// set leaves the document's code page in force.
int CodePageOfCharset(int charset);

// Decodes byte runs in one or more code pages. Keeps one converter per code
// page for its lifetime, so a document with thousands of \'hh escapes opens
// each converter once. Not shared between threads.
class CodePageDecoder {
  public:
    CodePageDecoder() = default;
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // Bytes that do not form a character in the code page become U+FFFD;
    // an unknown code page is read as the default one.
    QString decode(int codePage, const QByteArray& bytes);

  private:
    // Null when not even the default code page is known.
    CodePageConverter* converter(int codePage);

    std::map<int, CodePageConverter*> converters_; // unknown code pages share the default one's
    std::vector<std::unique_ptr<CodePageConverter>> opened_;
};

// The byte of the default code page (Windows-1251) that stands for a
// character, or '?' when the code page has none.
char DefaultCodePageByte(char16_t character);

} // namespace packetsim
