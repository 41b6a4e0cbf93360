/*
 * Builds the report's file name around a date-time text, replacing characters in place: a time of
 * 10:30:05 appears as 10-30-05 in the name.
 */
#include "results/ReportFileName.h"

#include "text/DateTimeText.h"

namespace packetsim {

QString ReportFileName(const QDateTime& moment, const LocaleFormats& formats) {
    QString stamp = DateTimeText(moment, formats);
    for (QChar& character : stamp) {
        if (character == u':' || character == u'/' || character == u'\\') {
            character = u'-';
        }
    }
    return QStringLiteral("Отчет ") + stamp + QStringLiteral(".rtf");
}

} // namespace packetsim
