#pragma once
// The text of a file a teacher exported from a spreadsheet or an LMS: UTF-8
// with or without its byte order mark, or Windows-1251, which Russian Excel
// still writes as "CSV".

#include <QByteArrayView>
#include <QString>

namespace packetsim {

// UTF-8 when the bytes (after a UTF-8 byte order mark, which is dropped) are
// valid UTF-8, else Windows-1251. Decoding is the same on every platform:
// Windows-1251's table is our own, not the system's. The byte 0x98, which
// Windows-1251 leaves undefined, becomes U+FFFD.
QString DecodeUtf8OrCp1251(QByteArrayView bytes);

// The character of a Windows-1251 byte.
char16_t Cp1251Character(unsigned char byte);

// Whether a character has no place in a one-line field: C0 and C1 controls,
// DEL, U+FFFD (a byte that was no character), line and paragraph separators.
bool IsControlCharacter(QChar c);

} // namespace packetsim
