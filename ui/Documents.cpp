#include "ui/Documents.h"

#include "results/richtext/AssignmentFile.h"
#include "results/richtext/FlowChartFile.h"
#include "results/richtext/ReportFile.h"
#include "text/LocaleFormats.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTextEdit>

namespace packetsim {

bool LoadAssignmentInto(QTextEdit& box) {
    return LoadAssignment(AssignmentFileName, *box.document()) == LoadOutcome::Loaded;
}

void SaveReportHere(const QTextDocument& document, const QDateTime& moment) {
    SaveReport(document, moment, CurrentLocaleFormats(), QStringLiteral("."));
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
