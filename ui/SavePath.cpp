#include "ui/SavePath.h"

#include <QFileDialog>

namespace packetsim {

QString SavePath(QWidget* parent, const QString& filter, const QString& suffix) {
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить"), QString(), filter);
    if (!path.isEmpty() && !path.endsWith(suffix)) {
        path += suffix;
    }
    return path;
}

} // namespace packetsim
