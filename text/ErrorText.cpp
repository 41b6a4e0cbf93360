/*
 * Cuts the application title from the program's path and closes a message with a period, judging
 * by character code.
 */
#include "text/ErrorText.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace packetsim {

namespace {

constexpr char16_t Period = u'.';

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
    // Returning before the static below leaves it unset, so a later call can still compute the
    // title.
    if (QCoreApplication::instance() == nullptr)
        return QString();
    static const QString title = ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
    return title;
}

QString ErrorBoxText(const QString& message) {
    // "!" (33) stays last; "?" (63) gains a period.
    if (!message.isEmpty() && message.back().unicode() > Period)
        return message + QChar(Period);
    return message;
}

} // namespace packetsim
