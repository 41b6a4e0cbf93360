#include "text/DateTimeText.h"

#include "text/DigitsBefore.h"

#include <QStringView>

#include <cstdlib>

namespace packetsim {

namespace {

// Appends the decimal digits of `value`, zeros in front up to `width`.
void AppendNumber(QString& out, int value, int width) {
    if (value < 0) { // only an invalid time gives one (-1)
        out += QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
        return;
    }
    char buffer[16]; // 10 digits at most, zeros up to a width of at most 4
    char* const end = buffer + sizeof buffer;
    out += QLatin1String(DigitsBefore(end, static_cast<std::uint64_t>(value), width), end);
}

// Appends entry `index` of a name list; nothing when the list lacks it.
void AppendName(QString& out, const QStringList& names, qsizetype index) {
    if (index >= 0 && index < names.size())
        out += names.at(index);
}

// Letters compared without case; ASCII, by far the usual, without a table look-up.
QChar Lower(QChar c) {
    if (c.unicode() < 0x80)
        return c.unicode() >= u'A' && c.unicode() <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    return c.toLower();
}

// The length of the run of `pattern[pos]` (letters compared without case).
qsizetype RunLength(QStringView pattern, qsizetype pos) {
    const QChar letter = Lower(pattern[pos]);
    qsizetype end = pos + 1;
    while (end < pattern.size() && Lower(pattern[end]) == letter)
        ++end;
    return end - pos;
}

// The position of the quote closing the quoted text at `pos`, or the end of the pattern.
qsizetype QuotedTextEnd(QStringView pattern, qsizetype pos) {
    const qsizetype close = pattern.indexOf(pattern[pos], pos + 1);
    return close < 0 ? pattern.size() : close;
}

// The position after the quoted text at `pos` and its closing quote.
qsizetype AfterQuoted(QStringView pattern, qsizetype pos) {
    const qsizetype end = QuotedTextEnd(pattern, pos);
    return end < pattern.size() ? end + 1 : end;
}

// Copies quoted text without its quotes; returns the position after it.
qsizetype CopyQuoted(QStringView pattern, qsizetype pos, QString& out) {
    out += pattern.sliced(pos + 1, QuotedTextEnd(pattern, pos) - pos - 1);
    return AfterQuoted(pattern, pos);
}

void AppendDateField(QString& out, QChar letter, qsizetype run, const QDate& date, const LocaleFormats& f) {
    switch (letter.unicode()) {
    case u'd':
        if (run <= 2)
            AppendNumber(out, date.day(), static_cast<int>(run));
        else
            AppendName(out, run == 3 ? f.shortDayNames : f.longDayNames,
                       date.dayOfWeek() % 7); // Sunday first
        break;
    case u'm':
        if (run <= 2)
            AppendNumber(out, date.month(), static_cast<int>(run));
        else
            AppendName(out, run == 3 ? f.shortMonthNames : f.longMonthNames, date.month() - 1);
        break;
    default: // y
        if (run <= 2)
            AppendNumber(out, std::abs(date.year()) % 100, 2);
        else
            AppendNumber(out, std::abs(date.year()), 4);
    }
}

void AppendDate(QString& out, const QDate& date, const LocaleFormats& f) {
    const QStringView pattern = f.shortDatePattern;
    for (qsizetype pos = 0; pos < pattern.size();) {
        const QChar c = pattern[pos];
        const QChar lower = Lower(c);
        if (c == u'"' || c == u'\'') {
            pos = CopyQuoted(pattern, pos, out);
        } else if (lower == u'd' || lower == u'm' || lower == u'y') {
            const qsizetype run = RunLength(pattern, pos);
            AppendDateField(out, lower, run, date, f);
            pos += run;
        } else {
            out += c == u'/' ? f.dateSeparator : c;
            ++pos;
        }
    }
}

bool IsMarkerAt(QStringView pattern, qsizetype pos) {
    return pattern.size() - pos >= 4 &&
           pattern.sliced(pos, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0;
}

bool HasMarker(QStringView pattern) {
    for (qsizetype pos = 0; pos < pattern.size();) {
        if (pattern[pos] == u'"' || pattern[pos] == u'\'')
            pos = AfterQuoted(pattern, pos);
        else if (IsMarkerAt(pattern, pos))
            return true;
        else
            ++pos;
    }
    return false;
}

void AppendTimeField(QString& out, QChar letter, qsizetype run, const QTime& time, bool twelveHour) {
    if (letter == u'h') {
        int hour = time.hour();
        if (twelveHour)
            hour = hour % 12 == 0 ? 12 : hour % 12;
        AppendNumber(out, hour, run == 1 ? 1 : 2);
    } else {
        AppendNumber(out, letter == u'm' ? time.minute() : time.second(), 2);
    }
}

void AppendTime(QString& out, const QTime& time, const LocaleFormats& f) {
    const QStringView pattern = f.longTimePattern;
    const bool twelveHour = HasMarker(pattern);
    for (qsizetype pos = 0; pos < pattern.size();) {
        const QChar c = pattern[pos];
        const QChar lower = Lower(c);
        if (c == u'"' || c == u'\'') {
            pos = CopyQuoted(pattern, pos, out);
        } else if (IsMarkerAt(pattern, pos)) {
            out += time.hour() < 12 ? f.amDesignator : f.pmDesignator;
            pos += 4;
        } else if (lower == u'h' || lower == u'm' || lower == u's') {
            const qsizetype run = RunLength(pattern, pos);
            AppendTimeField(out, lower, run, time, twelveHour);
            pos += run;
        } else {
            out += c == u':' ? f.timeSeparator : c;
            ++pos;
        }
    }
}

// Room for the usual texts without growing: the patterns, with names and
// designators a little longer than the letters standing for them.
constexpr qsizetype ReserveSlack = 24;

} // namespace

// Written into one string, field by field, so a date costs one allocation.
QString DateTimeText(const QDateTime& moment, const LocaleFormats& formats) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString text;
    text.reserve(formats.shortDatePattern.size() + formats.longTimePattern.size() + ReserveSlack);
    AppendDate(text, date, formats);
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0) {
        text += u' ';
        AppendTime(text, time, formats);
    }
    return text;
}

} // namespace packetsim
