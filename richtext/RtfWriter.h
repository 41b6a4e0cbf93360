#pragma once
// Writes a text document as Rich Text Format, the form of the saved report.

#include <QByteArray>
#include <QStringView>

class QTextDocument;

namespace packetsim {

enum class RtfTables {
    AsTheyAre, // every cell's characters as the document has them
    // The characters of a table too wide for an A4 page made smaller (down to
    // 7 pt), so that word processors show its numbers unbroken: the report
    // file's choice, a copy kept of the box is written as it is.
    FitThePage,
};

// The whole document as RTF 1 in the Windows-1251 code page: one \par per
// paragraph break; font, size, colour, bold, italic and underline of every
// run; every non-ASCII character as \uN followed by its Windows-1251 byte (or
// "?") for readers that do not know \u. The text is marked Russian (\deflang,
// the paragraph style's and every run's \lang 1049), so word processors check
// it as Russian. A table is written as rows of cells (\trowd, \cellx,
// \intbl, \cell, \row), each column as wide as its text needs, the table at
// most as wide as an A4 page's text.
QByteArray WriteRtf(const QTextDocument& document, RtfTables tables = RtfTables::AsTheyAre);

// Appends text as WriteRtf writes a run's: RTF's special characters escaped,
// tab, line break and no-break space as control words, every other character
// beyond ASCII as \uN with its Windows-1251 byte (under \uc1), control
// characters dropped.
void AppendRtfText(QByteArray& out, QStringView text);

// The page's size and its four margins alike, in twips, as a document's
// section begins with them; one line.
QByteArray RtfPageSetup(int width, int height, int margin);

} // namespace packetsim
