#include "text/DateTimeText.h"

#include <cstdlib>

namespace packetsim {

namespace {

QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
}

// The length of the run of `pattern[pos]` (letters compared without case).
qsizetype RunLength(const QString& pattern, qsizetype pos) {
    const QChar letter = pattern[pos].toLower();
    qsizetype end = pos + 1;
    while (end < pattern.size() && pattern[end].toLower() == letter)
        ++end;
    return end - pos;
}

// Copies quoted text without its quotes; returns the position after the closing quote.
qsizetype CopyQuoted(const QString& pattern, qsizetype pos, QString& out) {
    const QChar quote = pattern[pos];
    qsizetype end = pos + 1;
    while (end < pattern.size() && pattern[end] != quote)
        ++end;
    out += pattern.mid(pos + 1, end - pos - 1);
    return end < pattern.size() ? end + 1 : end;
}

QString DateField(QChar letter, qsizetype run, const QDate& date, const LocaleFormats& f) {
    const int dayIndex = date.dayOfWeek() % 7; // Sunday first
    switch (letter.unicode()) {
    case u'd':
        if (run == 1)
            return QString::number(date.day());
        if (run == 2)
            return TwoDigits(date.day());
        return run == 3 ? f.shortDayNames.value(dayIndex) : f.longDayNames.value(dayIndex);
    case u'm':
        if (run == 1)
            return QString::number(date.month());
        if (run == 2)
            return TwoDigits(date.month());
        return run == 3 ? f.shortMonthNames.value(date.month() - 1)
                        : f.longMonthNames.value(date.month() - 1);
    default: // y
        if (run <= 2)
            return TwoDigits(std::abs(date.year()) % 100);
        return QStringLiteral("%1").arg(std::abs(date.year()), 4, 10, QChar(u'0'));
    }
}

QString DatePart(const QDate& date, const LocaleFormats& f) {
    const QString& pattern = f.shortDatePattern;
    QString out;
    for (qsizetype pos = 0; pos < pattern.size();) {
        const QChar c = pattern[pos];
        const QChar lower = c.toLower();
        if (c == u'"' || c == u'\'') {
            pos = CopyQuoted(pattern, pos, out);
        } else if (lower == u'd' || lower == u'm' || lower == u'y') {
            const qsizetype run = RunLength(pattern, pos);
            out += DateField(lower, run, date, f);
            pos += run;
        } else {
            out += c == u'/' ? f.dateSeparator : c;
            ++pos;
        }
    }
    return out;
}

bool IsMarkerAt(const QString& pattern, qsizetype pos) {
    return pattern.mid(pos, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0;
}

bool HasMarker(const QString& pattern) {
    for (qsizetype pos = 0; pos < pattern.size(); ++pos) {
        if (pattern[pos] == u'"' || pattern[pos] == u'\'') {
            QString skipped;
            pos = CopyQuoted(pattern, pos, skipped) - 1;
        } else if (IsMarkerAt(pattern, pos)) {
            return true;
        }
    }
    return false;
}

QString TimeField(QChar letter, qsizetype run, const QTime& time, bool twelveHour) {
    if (letter == u'h') {
        int hour = time.hour();
        if (twelveHour)
            hour = hour % 12 == 0 ? 12 : hour % 12;
        return run == 1 ? QString::number(hour) : TwoDigits(hour);
    }
    return TwoDigits(letter == u'm' ? time.minute() : time.second());
}

QString TimePart(const QTime& time, const LocaleFormats& f) {
    const QString& pattern = f.longTimePattern;
    const bool twelveHour = HasMarker(pattern);
    QString out;
    for (qsizetype pos = 0; pos < pattern.size();) {
        const QChar c = pattern[pos];
        const QChar lower = c.toLower();
        if (c == u'"' || c == u'\'') {
            pos = CopyQuoted(pattern, pos, out);
        } else if (IsMarkerAt(pattern, pos)) {
            out += time.hour() < 12 ? f.amDesignator : f.pmDesignator;
            pos += 4;
        } else if (lower == u'h' || lower == u'm' || lower == u's') {
            const qsizetype run = RunLength(pattern, pos);
            out += TimeField(lower, run, time, twelveHour);
            pos += run;
        } else {
            out += c == u':' ? f.timeSeparator : c;
            ++pos;
        }
    }
    return out;
}

} // namespace

QString DateTimeText(const QDateTime& moment, const LocaleFormats& formats) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString text = DatePart(date, formats);
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0)
        text += u' ' + TimePart(time, formats);
    return text;
}

} // namespace packetsim
