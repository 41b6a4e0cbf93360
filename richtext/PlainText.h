#pragma once
// Reading a file that is not RTF as plain text.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace packetsim {

// The text of plain-text file contents: UTF-16 when it starts with a UTF-16
// byte order mark, UTF-8 when valid (a UTF-8 mark is dropped), otherwise
// Windows-1251. Line breaks (CR LF, LF or CR) become "\n". Contents with a
// NUL byte outside UTF-16 are binary data, not text: no value then.
std::optional<QString> DecodePlainText(QByteArrayView data);

} // namespace packetsim
