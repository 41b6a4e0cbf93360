#pragma once
// Paragraphs and bordered tables of the course's documents (the student's
// assignment sheet, the teacher's key), as RTF that Word and LibreOffice
// both lay out: each paragraph and cell names its font, size and Russian
// language itself, so it can be set into another document's body.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace packetsim {

struct RtfStyle {
    int halfPoints = 22;
    bool bold = false;
    bool italic = false;
    int spaceBefore = 0; // twips
    int spaceAfter = 60;
};

void AppendRtfParagraph(QByteArray& out, const QString& text, const RtfStyle& style = {});

// One row of a table whose columns are `widths` twips wide; the text of
// each cell in `style` (its spacing ignored). Rows of one table are
// appended one after another, and the paragraph after them ends the table.
void AppendRtfTableRow(QByteArray& out, const std::vector<int>& widths, const QStringList& cells,
                       const RtfStyle& style = {});

// A fixed-point number with "," as the decimal separator, as the window's
// fields take them.
QString DecimalComma(const QString& text);

} // namespace packetsim
