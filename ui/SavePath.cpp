#include "ui/SavePath.h"

#include <QFileDialog>

namespace packetsim {

QString SavePath(QWidget* parent, const QString& filter, const QString& suffix, const QString& proposed) {
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить"), proposed, filter);
    if (!path.isEmpty() && !path.endsWith(suffix)) {
        path += suffix;
    }
    return path;
}

QString ProposedFileName(const QString& what, const QDate& date, const QString& suffix) {
    QString name;
    for (const QChar c : what) {
        name += c.isLetterOrNumber() || c == u'-' || c == u'_' ? c : u' ';
    }
    name = name.simplified();
    return (name.isEmpty() ? QString() : name + u' ') + date.toString(Qt::ISODate) + suffix;
}

} // namespace packetsim
