#pragma once
// The RTF control words the reader knows by name only: destinations whose
// content is not document text, and words that stand for one character.

#include <QByteArrayView>

namespace packetsim {

// Groups opened by these words hold no text of the document (pictures,
// headers, document information, ...) and are read over.
bool IsSkippedDestination(QByteArrayView word);

// The character a control word such as \emdash or \bullet stands for, or 0.
char16_t CharacterOfWord(QByteArrayView word);

// The character a control symbol stands for (\~ no-break space, ...), or 0.
char16_t CharacterOfSymbol(char symbol);

} // namespace packetsim
