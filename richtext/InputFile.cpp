#include "richtext/InputFile.h"

#include <QDir>
#include <QFileInfo>

namespace packetsim {

QString AbsolutePathForMessage(const QString& path) {
    const QString current = QDir::currentPath();
    if (QFileInfo(path).isAbsolute() || current.isEmpty()) {
        return QDir::cleanPath(path);
    }
    return QDir::cleanPath(QDir(current).absoluteFilePath(path));
}

} // namespace packetsim
