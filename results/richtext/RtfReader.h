#pragma once
// Reads Rich Text Format into a text document.

#include <QByteArrayView>

class QTextDocument;

namespace packetsim {

// Appends the text of RTF data (which begins with "{\rtf") to an empty
// document: paragraphs, line breaks, tabs, and per run the font, size,
// colour, bold, italic and underline. Text in 8-bit escapes is decoded in the
// font's character set or the document's \ansicpg code page (Windows-1251
// when it names none). Unknown control words and destinations are read over;
// text after the outermost group and missing closing braces are tolerated.
// Raises TextBoxLoadFailed when groups nest deeper than any real document
// does; the document may then hold part of the text.
void ReadRtf(QByteArrayView data, QTextDocument& document);

// Whether data is meant as RTF (it begins with "{\rtf").
bool LooksLikeRtf(QByteArrayView data);

} // namespace packetsim
