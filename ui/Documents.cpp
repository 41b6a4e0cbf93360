#include "ui/Documents.h"

#include "course/VariantFileName.h"
#include "results/ReportFileName.h"
#include "richtext/AssignmentFile.h"
#include "richtext/FlowChartFile.h"
#include "richtext/ReplacingFile.h"
#include "richtext/ReportFile.h"
#include "richtext/RtfWriter.h"
#include "text/LocaleFormats.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTextEdit>

namespace packetsim {

bool LoadAssignmentInto(QTextEdit& box) {
    if (LoadAssignment(AssignmentFileName, *box.document()) == LoadOutcome::Missing) {
        return false;
    }
    box.moveCursor(QTextCursor::Start); // the text is read from its beginning
    return true;
}

QString SaveReportHere(const QTextDocument& document, const QDateTime& moment, const LocaleFormats& formats) {
    return SaveReport(document, moment, formats, QStringLiteral("."));
}

QString SaveStudentReportHere(const QTextDocument& document, const QDateTime& moment,
                              const LocaleFormats& formats, const QString& studentId,
                              const QString& studentName) {
    const auto safe = [](const QString& text) { return VariantFileName(text).chopped(8); }; // no ".variant"
    const QString name = ReportFileName(moment, formats).chopped(4) + u' ' + safe(studentId) + u' ' +
                         safe(studentName) + QStringLiteral(".rtf");
    QString path = QDir(QStringLiteral(".")).filePath(name);
    WriteReplacingFile(path, WriteRtf(document, RtfTables::FitThePage));
    return path;
}

bool LoadSheetInto(QLabel& picture, const QString& fileName) {
    QImage image;
    if (LoadFlowChart(fileName, image) == LoadOutcome::Missing) {
        return false;
    }
    picture.setPixmap(QPixmap::fromImage(image));
    return true;
}

} // namespace packetsim
