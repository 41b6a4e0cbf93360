#include "charts/SystemFonts.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QtGlobal>

#include <windows.h>

namespace packetsim {

void UseSystemFontsOffscreen() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        return;
    }
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    const QString fonts =
        QString::fromWCharArray(windows, static_cast<qsizetype>(length)) + QStringLiteral("\\Fonts");
    qputenv("QT_QPA_FONTDIR", QDir::fromNativeSeparators(fonts).toLocal8Bit());
}

} // namespace packetsim
