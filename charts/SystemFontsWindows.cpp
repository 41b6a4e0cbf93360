#include "charts/SystemFonts.h"

#include <QByteArray>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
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

void ChooseOffscreenFont() {
    const QStringList families = QFontDatabase::families();
    // Arial is on every Windows; the others where it is not.
    for (const QString& family : {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("Segoe UI"), QStringLiteral("Tahoma")}) {
        if (families.contains(family)) {
            QFont font = QGuiApplication::font();
            font.setFamilies({family});
            QGuiApplication::setFont(font);
            return;
        }
    }
}

} // namespace packetsim
