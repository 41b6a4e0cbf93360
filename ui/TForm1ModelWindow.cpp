// The model's view of the main window: its fields, link texts, bars, timer,
// Stop button, report box and clock.

#include "results/ReportLines.h"
#include "richtext/CellTableFormat.h"
#include "text/LocaleFormats.h"
#include "text/NumberText.h"
#include "ui/ModelTimer.h"
#include "ui/NotificationEvent.h"
#include "ui/ProgressBars.h"
#include "ui/RunSession.h"
#include "ui/StaticText.h"
#include "ui/TForm1.h"
#include "ui_TForm1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

#include <iterator>

namespace packetsim {

namespace {

const QColor NavyColour(0, 0, 128);
const QColor FailureRed(255, 0, 0);
constexpr int ReportPointSize = 11;

} // namespace

QLineEdit* TForm1::fieldEdit(Field field) const {
    QLineEdit* const fields[] = {ui_->edT1, ui_->edT2, ui_->edT3, ui_->edT4,    ui_->edT5,   ui_->edT6,
                                 ui_->edEA, ui_->edEB, ui_->edEP, ui_->edPaket, ui_->edTemp, ui_->edTTT};
    static_assert(std::size(fields) == FieldCount, "one field edit for each Field");
    return fields[static_cast<int>(field)];
}

QString TForm1::fieldText(Field field) const {
    return fieldEdit(field)->text();
}

void TForm1::enterParameters(const ModelParameters& parameters) {
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        QString text = parameters.texts[i];
        fieldEdit(ParameterSpecs()[i].field)->setText(text.replace(u'.', formats_.decimalSeparator));
    }
    ui_->cbSboi->setChecked(parameters.failures);
}

static QLabel* LinkDurationText(Ui::TForm1& ui, Link link) {
    QLabel* texts[] = {ui.stAB1, ui.stAB2, ui.stBC1, ui.stBC2};
    return texts[static_cast<int>(link)];
}

void TForm1::setLinkCaption(Link link, const QString& text) {
    SetAutoSizedText(*LinkDurationText(*ui_, link), text);
}

void TForm1::setLinkDuration(Link link, double duration) {
    setLinkCaption(link, FixedText(duration, 6));
}

void TForm1::setLinkColor(Link link, CaptionColor color) {
    QLabel* text = LinkDurationText(*ui_, link);
    QPalette palette = text->palette();
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    palette.setColor(QPalette::WindowText, color == CaptionColor::Red ? FailureRed : windowText);
    text->setPalette(palette);
}

void TForm1::setBarMaximum(Bar bar, std::int32_t maximum) {
    QProgressBar* bars[] = {ui_->pbEA, ui_->pbEB, ui_->pbC};
    SetBarMaximum(*bars[static_cast<int>(bar)], maximum);
}

void TForm1::setTimerInterval(std::uint32_t milliseconds) {
    timer1_->setInterval(milliseconds);
}

void TForm1::setTimerEnabled(bool enabled) {
    timer1_->setEnabled(enabled);
}

bool TForm1::timerEnabled() const {
    return timer1_->isEnabled();
}

// Only FinishRun disables Stop, as its last step: the run's report stands.
void TForm1::setStopEnabled(bool enabled) {
    ui_->btnStop->setEnabled(enabled);
    if (!enabled) {
        showNewReport();
    }
}

void TForm1::post(Notification notification) {
    PostNotification(this, notification);
}

bool TForm1::failuresEnabled() const {
    return ui_->cbSboi->isChecked();
}

const LocaleFormats& TForm1::formats() const {
    return formats_;
}

// The first report replaces the assignment text, not the tables the student
// added below it before that report came.
void TForm1::clearReport() {
    if (!studentTablesStart_) {
        ui_->reZadanie->clear();
    } else {
        if (*studentTablesStart_ > 0) {
            QTextCursor cursor(ui_->reZadanie->document());
            // With the line break before the first table.
            cursor.setPosition(*studentTablesStart_ + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        studentTablesStart_.reset();
    }
    emit reportChanged();
}

// One line of the box, with its line break: it takes the formatting of the
// text before it, so the lines after a formatted head read in the same face.
void TForm1::appendReportLine(const QString& line) {
    QTextDocument* document = ui_->reZadanie->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (!document->isEmpty()) {
        cursor.insertBlock();
    }
    cursor.insertText(line);
}

// A grid of cells as a table at the cursor, with thin borders, so that a
// column stays a column however the box or a word processor wraps its text.
static void InsertCells(QTextCursor& cursor, const std::vector<QStringList>& rows) {
    int columns = 0;
    for (const QStringList& row : rows) {
        columns = std::max(columns, static_cast<int>(row.size()));
    }
    const QTextTableFormat format = CellTableFormat();
    QTextTable* table = cursor.insertTable(static_cast<int>(rows.size()), std::max(columns, 1), format);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (qsizetype column = 0; column < rows[row].size(); ++column) {
            table->cellAt(static_cast<int>(row), static_cast<int>(column))
                .firstCursorPosition()
                .insertText(rows[row][column]);
        }
    }
}

static QTextCharFormat ReportFormat() {
    QTextCharFormat format;
    format.setForeground(NavyColour);
    format.setFontFamilies({QStringLiteral("Courier New")});
    format.setFontPointSize(ReportPointSize);
    return format;
}

void TForm1::formatReportHead(int length) {
    QTextDocument* document = ui_->reZadanie->document();
    QTextCursor cursor(document);
    const int end = std::min(length, document->characterCount() - 1);
    cursor.setPosition(std::max(end, 0), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(ReportFormat());
}

void TForm1::appendReportTable(const QStringList& lines) {
    appendReportTable(SeriesReportTable{lines, {}}, QString());
}

void TForm1::appendReportTable(const SeriesReportTable& table, const QString& note) {
    QTextDocument* document = ui_->reZadanie->document();
    const int start = std::max(document->characterCount() - 1, 0);
    if (session_.state().firstReport && !studentTablesStart_) {
        studentTablesStart_ = start;
    }
    for (const QString& line : table.heading) {
        appendReportLine(line);
    }
    if (!table.rows.empty()) {
        QTextCursor end(document);
        end.movePosition(QTextCursor::End);
        if (table.heading.isEmpty() && !document->isEmpty()) {
            end.insertBlock();
        }
        InsertCells(end, table.rows);
        // The block Qt keeps after a table takes the note.
        end.movePosition(QTextCursor::End);
        end.insertText(note);
    } else if (!note.isEmpty()) {
        appendReportLine(note);
    }
    QTextCursor cursor(document);
    cursor.setPosition(start);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(ReportFormat());
    // The table in view from its first line, as a new report is shown.
    const QRectF place = document->documentLayout()->blockBoundingRect(document->findBlock(start));
    ui_->reZadanie->verticalScrollBar()->setValue(static_cast<int>(place.top()));
    emit reportChanged();
}

void TForm1::appendReportNote(const QString& line) {
    QTextDocument* document = ui_->reZadanie->document();
    const int start = std::max(document->characterCount() - 1, 0);
    appendReportLine(line);
    QTextCursor cursor(document);
    cursor.setPosition(start);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(ReportFormat());
    showNewReport(1);
    emit reportChanged();
}

QTextDocument& TForm1::reportDocument() const {
    return *ui_->reZadanie->document();
}

bool TForm1::holdsWork() const {
    return !session_.state().firstReport || studentTablesStart_.has_value();
}

void TForm1::reportRecovered() {
    session_.state().firstReport = false;
    studentTablesStart_.reset();
    ui_->reZadanie->moveCursor(QTextCursor::End);
    showNewReport();
    emit reportChanged();
}

// The report is the box's last lines; without this the student would go on
// reading the report before it, the new one appended out of sight.
void TForm1::showNewReport(int linesAfter) {
    const QTextDocument* document = ui_->reZadanie->document();
    const QTextBlock first =
        document->findBlockByNumber(std::max(document->blockCount() - ReportLineCount - linesAfter, 0));
    const QRectF place = document->documentLayout()->blockBoundingRect(first);
    ui_->reZadanie->verticalScrollBar()->setValue(static_cast<int>(place.top()));
}

QDateTime TForm1::currentDateTime() const {
    return QDateTime::currentDateTime();
}

} // namespace packetsim
