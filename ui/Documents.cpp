#include "ui/Documents.h"

#include "richtext/AssignmentFile.h"
#include "richtext/FlowChartFile.h"
#include "richtext/ReportFile.h"
#include "text/LocaleFormats.h"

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

bool LoadSheetInto(QLabel& picture, const QString& fileName) {
    QImage image;
    if (LoadFlowChart(fileName, image) == LoadOutcome::Missing) {
        return false;
    }
    picture.setPixmap(QPixmap::fromImage(image));
    return true;
}

} // namespace packetsim
