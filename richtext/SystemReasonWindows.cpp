#include "richtext/SystemReason.h"

#include <windows.h>

namespace packetsim {

QString SystemReason(unsigned long error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) {
        return QStringLiteral("Error %1").arg(error);
    }
    // The system's texts end with a line break, which the message does not want.
    QString reason = QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed();
    LocalFree(text);
    return reason;
}

} // namespace packetsim
