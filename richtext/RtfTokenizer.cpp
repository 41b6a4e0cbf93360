#include "richtext/RtfTokenizer.h"

#include <climits>

namespace packetsim {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

RtfToken RtfTokenizer::next() {
    // Line breaks in the file carry no meaning in RTF.
    while (position_ < data_.size() && (data_[position_] == '\r' || data_[position_] == '\n')) {
        ++position_;
    }
    if (position_ >= data_.size()) {
        return {};
    }
    const char c = data_[position_];
    if (c == '{' || c == '}') {
        ++position_;
        RtfToken token;
        token.kind = c == '{' ? RtfToken::Kind::GroupStart : RtfToken::Kind::GroupEnd;
        return token;
    }
    if (c == '\\') {
        ++position_;
        return afterBackslash();
    }
    return textRun();
}

void RtfTokenizer::skipBytes(qint64 count) {
    if (count <= 0) {
        return;
    }
    const qsizetype left = data_.size() - position_;
    position_ += count < left ? static_cast<qsizetype>(count) : left;
}

RtfToken RtfTokenizer::afterBackslash() {
    RtfToken token;
    if (position_ >= data_.size()) {
        return token; // a lone backslash at the end
    }
    const char c = data_[position_];
    if (IsLetter(c)) {
        return controlWord();
    }
    ++position_;
    if (c == '\'') {
        const int high = position_ < data_.size() ? HexValue(data_[position_]) : -1;
        const int low = position_ + 1 < data_.size() ? HexValue(data_[position_ + 1]) : -1;
        if (high < 0 || low < 0) {
            // A broken escape stands for nothing; its digits, if any, read on as text.
            token.kind = RtfToken::Kind::ControlSymbol;
            token.symbol = 0;
            return token;
        }
        position_ += 2;
        token.kind = RtfToken::Kind::HexByte;
        token.byte = static_cast<unsigned char>(high * 16 + low);
        return token;
    }
    token.kind = RtfToken::Kind::ControlSymbol;
    token.symbol = (c == '\r' || c == '\n') ? '\n' : c;
    return token;
}

RtfToken RtfTokenizer::controlWord() {
    RtfToken token;
    token.kind = RtfToken::Kind::ControlWord;
    const qsizetype start = position_;
    while (position_ < data_.size() && IsLetter(data_[position_])) {
        ++position_;
    }
    token.word = data_.sliced(start, position_ - start);

    bool negative = false;
    if (position_ + 1 < data_.size() && data_[position_] == '-' && IsDigit(data_[position_ + 1])) {
        negative = true;
        ++position_;
    }
    long long value = 0;
    while (position_ < data_.size() && IsDigit(data_[position_])) {
        token.hasParameter = true;
        if (value <= INT_MAX) {
            value = value * 10 + (data_[position_] - '0');
        }
        ++position_;
    }
    if (negative) {
        value = -value;
    }
    token.parameter = static_cast<int>(value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : value));
    if (position_ < data_.size() && data_[position_] == ' ') {
        ++position_; // the delimiter belongs to the word
    }
    return token;
}

RtfToken RtfTokenizer::textRun() {
    RtfToken token;
    token.kind = RtfToken::Kind::Text;
    const qsizetype start = position_;
    while (position_ < data_.size()) {
        const char c = data_[position_];
        if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n') {
            break;
        }
        ++position_;
    }
    token.word = data_.sliced(start, position_ - start);
    return token;
}

} // namespace packetsim
