/*
 * Splits a Qt format string in one left-to-right pass into field runs and literal text; "d.MM"
 * gives field d with count 1, literal ".", then field M with count 2.
 */
#include "text/QtPattern.h"

namespace packetsim {

namespace {

bool IsAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

void AddLiteral(std::vector<QtPatternToken>& tokens, QChar c, bool quoted) {
    // Neighbouring characters merge only while their quoting matches, because callers treat quoted
    // and unquoted text differently.
    if (tokens.empty() || tokens.back().field != QChar() || tokens.back().quoted != quoted) {
        tokens.push_back(QtPatternToken{QChar(), 0, QString(), quoted});
    }
    tokens.back().literal += c;
}

} // namespace

std::vector<QtPatternToken> TokenizeQtPattern(const QString& pattern) {
    std::vector<QtPatternToken> tokens;
    bool inQuote = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // '' stands for one quote, inside quoted text or outside it.
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                // Marked as quoted even outside quotes, so it cannot be picked as a separator.
                AddLiteral(tokens, c, true);
                ++i;
            } else {
                inQuote = !inQuote;
            }
        } else if (inQuote || !IsAsciiLetter(c)) {
            AddLiteral(tokens, c, inQuote);
        } else {
            qsizetype end = i + 1;
            while (end < pattern.size() && pattern[end] == c)
                ++end;
            tokens.push_back(QtPatternToken{c, static_cast<int>(end - i), QString(), false});
            // Stops on the run's last letter, as the loop's own ++i steps past it.
            i = end - 1;
        }
    }
    return tokens;
}

} // namespace packetsim
