/*
 * Rewrites Qt date and time formats for this program's own pattern language. Each public function
 * splits its input with TokenizeQtPattern and works on the tokens, where a null `field` marks
 * literal text. Dates are translated token by token; of a time format only the hour's padding, the
 * clock type and the marker's side survive. Quoted text never supplies a separator.
 */
#include "text/LocalePatterns.h"

#include "text/QtPattern.h"

#include <algorithm>

namespace packetsim {

namespace {

// Letters are refused so that a unit word written beside a field is not taken for the separator.
bool IsSeparatorCandidate(QChar c) {
    return c != u' ' && !c.isSpace() && c.category() != QChar::Other_Format && !c.isLetter();
}

// Characters that the date pattern language would read as something else.
bool NeedsQuoting(QChar c) {
    const QChar lower = c.toLower();
    return lower == u'd' || lower == u'm' || lower == u'y' || c == u'/' || c == u'"' || c == u'\'';
}

QString QuotedCharacter(QChar c) {
    // A double quote is wrapped in single quotes and anything else in double quotes, so the
    // character cannot close its own quoting.
    const QChar quote = c == u'"' ? QChar(u'\'') : QChar(u'"');
    return QString(quote) + c + quote;
}

QString TranslateLiteral(const QtPatternToken& token, QChar dateSeparator) {
    QString out;
    for (const QChar c : token.literal) {
        // With '.' as the separator, an unquoted "." becomes "/", whereas a literal slash is put
        // in quotes and so stays a slash.
        if (!token.quoted && c == dateSeparator) {
            out += u'/';
        } else {
            out += NeedsQuoting(c) ? QuotedCharacter(c) : QString(c);
        }
    }
    return out;
}

QString TranslateField(const QtPatternToken& token) {
    switch (token.field.unicode()) {
    case u'd':
        return QString(std::min(token.count, 4), u'd');
    case u'M':
        // Runs longer than four are cut: "MMMMM" becomes "mmmm".
        return QString(std::min(token.count, 4), u'm');
    case u'y':
        // A lone "y" also becomes "yy"; three or more become "yyyy".
        return token.count >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
    default:
        break;
    }
    // Any other letter is not a date field: keep it as text.
    QString out;
    for (int i = 0; i < token.count; ++i) {
        out += NeedsQuoting(token.field) ? QuotedCharacter(token.field) : QString(token.field);
    }
    return out;
}

bool IsHourField(const QtPatternToken& token) {
    return token.field == u'h' || token.field == u'H';
}
bool IsAmPmField(const QtPatternToken& token) {
    return token.field == u'a' || token.field == u'A';
}

} // namespace

QChar DateSeparatorOf(const QString& qtDateFormat, QChar fallback) {
    for (const QtPatternToken& token : TokenizeQtPattern(qtDateFormat)) {
        if (token.field != QChar() || token.quoted)
            continue;
        for (const QChar c : token.literal) {
            if (IsSeparatorCandidate(c))
                return c;
        }
    }
    return fallback;
}

QString TranslateDatePattern(const QString& qtDateFormat, QChar dateSeparator) {
    QString out;
    for (const QtPatternToken& token : TokenizeQtPattern(qtDateFormat)) {
        out += token.field == QChar() ? TranslateLiteral(token, dateSeparator) : TranslateField(token);
    }
    return out;
}

QChar TimeSeparatorOf(const QString& qtTimeFormat, QChar fallback) {
    const auto tokens = TokenizeQtPattern(qtTimeFormat);
    const auto hour = std::find_if(tokens.begin(), tokens.end(), IsHourField);
    // The second test keeps `hour + 1` from being dereferenced when the hour is the last token.
    if (hour == tokens.end() || hour + 1 == tokens.end())
        return fallback;
    const QtPatternToken& next = *(hour + 1);
    if (next.field != QChar() || next.quoted || next.literal.isEmpty())
        return fallback;
    return IsSeparatorCandidate(next.literal[0]) ? next.literal[0] : fallback;
}

QString BuildLongTimePattern(const QString& qtTimeFormat) {
    const auto tokens = TokenizeQtPattern(qtTimeFormat);
    const auto hour = std::find_if(tokens.begin(), tokens.end(), IsHourField);
    if (hour == tokens.end())
        return QString();
    // Minutes and seconds are appended even if the locale's format lacks them: "H:mm" gives
    // "h:mm:ss".
    QString time = (hour->count >= 2 ? QStringLiteral("hh") : QStringLiteral("h")) + QStringLiteral(":mm:ss");
    // Qt's "H" is always a 24-hour clock; "h" with an AM/PM field is a 12-hour one.
    const auto marker = std::find_if(tokens.begin(), tokens.end(), IsAmPmField);
    if (hour->field == u'H' || marker == tokens.end())
        return time;
    // Token order decides the side: "AP h:mm" gives "AMPM h:mm:ss", and "h:mm AP" gives "h:mm:ss
    // AMPM".
    return marker < hour ? QStringLiteral("AMPM ") + time : time + QStringLiteral(" AMPM");
}

} // namespace packetsim
