#include "text/ErrorText.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace packetsim {

namespace {

constexpr char16_t kPeriod = u'.';

} // namespace

QString ApplicationTitleFromPath(const QString& programPath) {
    QString name = QFileInfo(programPath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ApplicationTitle() {
    if (QCoreApplication::instance() == nullptr)
        return QString();
    static const QString title = ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
    return title;
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > kPeriod)
        return message + QChar(kPeriod);
    return message;
}

} // namespace packetsim
