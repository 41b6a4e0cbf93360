#include "richtext/ReportFile.h"

#include "results/ReportFileName.h"
#include "richtext/ReplacingFile.h"
#include "richtext/RtfWriter.h"

#include <QDir>

namespace packetsim {

QString SaveReport(const QTextDocument& document, const QDateTime& moment, const LocaleFormats& formats,
                   const QString& directory) {
    QString path = QDir(directory).filePath(ReportFileName(moment, formats));
    WriteReplacingFile(path, WriteRtf(document, RtfTables::FitThePage));
    return path;
}

} // namespace packetsim
