#include "richtext/DocumentText.h"

#include "richtext/PlainText.h"
#include "richtext/RtfReader.h"
#include "text/AppError.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace packetsim {

namespace {

// As toPlainText writes a block's text: no-break spaces as blanks, line breaks as such.
QString BlockText(const QTextBlock& block) {
    QString text = block.text();
    text.replace(QChar::Nbsp, u' ');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void AppendFrame(const QTextFrame& frame, QStringList& lines);

// A cell's blocks on one line, and of tables within it their cells.
QString CellText(const QTextTableCell& cell) {
    QStringList lines;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* inner = it.currentFrame()) {
            AppendFrame(*inner, lines);
        } else {
            lines.append(BlockText(it.currentBlock()));
        }
    }
    QString text = lines.join(u' ');
    text.replace(u'\t', u' ').replace(u'\n', u' ');
    return text;
}

void AppendTable(const QTextTable& table, QStringList& lines) {
    for (int row = 0; row < table.rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            cells.append(cell.row() == row && cell.column() == column ? CellText(cell) : QString());
        }
        lines.append(cells.join(u'\t'));
    }
}

void AppendFrame(const QTextFrame& frame, QStringList& lines) {
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        const QTextFrame* inner = it.currentFrame();
        if (const auto* table = qobject_cast<const QTextTable*>(inner)) {
            AppendTable(*table, lines);
        } else if (inner != nullptr) {
            AppendFrame(*inner, lines);
        } else {
            lines.append(BlockText(it.currentBlock()));
        }
    }
}

} // namespace

QString DocumentPlainText(const QTextDocument& document) {
    QStringList lines;
    AppendFrame(*document.rootFrame(), lines);
    return lines.join(u'\n');
}

std::optional<QString> DocumentText(QByteArrayView bytes, QString& reason) {
    if (LooksLikeRtf(bytes)) {
        QTextDocument document;
        try {
            ReadRtf(bytes, document);
        } catch (const AppError& error) {
            reason = QStringLiteral("RTF не читается: ") + error.message();
            return std::nullopt;
        }
        return DocumentPlainText(document);
    }
    std::optional<QString> text = DecodePlainText(bytes);
    if (!text) {
        reason = QStringLiteral("ни RTF, ни текст");
    }
    return text;
}

} // namespace packetsim
