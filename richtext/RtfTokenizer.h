#pragma once
// Splits RTF bytes into groups, control words, escapes and text runs, in one
// forward pass that never looks back.

#include <QByteArray>
#include <QByteArrayView>

namespace packetsim {

struct RtfToken {
    enum class Kind { GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text, End };

    Kind kind = Kind::End;
    QByteArrayView word; // control word letters, or the text run
    bool hasParameter = false;
    int parameter = 0; // clamped to the int range
    char symbol = 0;   // the character of a control symbol
    unsigned char byte = 0;
};

class RtfTokenizer {
  public:
    explicit RtfTokenizer(QByteArrayView data) : data_(data) {}

    RtfToken next();
    // Steps over raw bytes (the data of \binN), at most up to the end.
    void skipBytes(qint64 count);

  private:
    RtfToken controlWord();
    RtfToken afterBackslash();
    RtfToken textRun();

    QByteArrayView data_;
    qsizetype position_ = 0;
};

} // namespace packetsim
