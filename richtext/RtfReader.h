#pragma once
// Reads Rich Text Format into a text document.

#include <QByteArrayView>

class QTextDocument;

namespace packetsim {

// Replaces the document's contents by the text of RTF data (which begins with
// "{\rtf"): paragraphs, line breaks, tabs, and per run the font, size,
// colour, bold, italic and underline. Text in 8-bit escapes is decoded in the
// font's character set or the document's \ansicpg code page (Windows-1251
// when it names none). Unknown control words and destinations are read over;
// text after the outermost group and missing closing braces are tolerated.
// Raises TextBoxLoadFailed, before the document is changed, when groups nest
// deeper than any real document does.
void ReadRtf(QByteArrayView data, QTextDocument& document);

// Whether data is meant as RTF (it begins with "{\rtf").
bool LooksLikeRtf(QByteArrayView data);

} // namespace packetsim
