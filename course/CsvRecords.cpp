#include "course/CsvRecords.h"

namespace packetsim {

namespace {

bool LineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

// Steps over one line break (CRLF counts as one) and counts it.
void SkipLineBreak(const QString& text, qsizetype& i, int& line) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
        ++i;
    }
    ++i;
    ++line;
}

} // namespace

QChar DetectCsvSeparator(const QString& text) {
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    bool quoted = false;
    bool seen = false; // blank lines before the header do not count
    for (const QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && LineBreak(c) && seen) {
            break;
        } else if (!quoted) {
            seen = seen || !c.isSpace();
            commas += c == u',';
            semicolons += c == u';';
        }
    }
    return semicolons > commas ? u';' : u',';
}

void ReadCsvRecords(const QString& text, QChar separator, const std::function<bool(CsvRecord&&)>& take,
                    const std::function<void(int line, const QString& reason)>& refuse) {
    qsizetype i = 0;
    int line = 1;
    while (i < text.size()) {
        if (LineBreak(text[i])) {
            SkipLineBreak(text, i, line);
            continue;
        }
        CsvRecord record{{}, line};
        QString field;
        bool quotedField = false;
        while (true) {
            if (i == text.size() || LineBreak(text[i])) {
                record.fields.append(quotedField ? field : field.trimmed());
                break;
            }
            const QChar c = text[i];
            if (c == separator) {
                record.fields.append(quotedField ? field : field.trimmed());
                field.clear();
                quotedField = false;
                ++i;
            } else if (c == u'"' && !field.trimmed().isEmpty()) {
                refuse(line, QStringLiteral("кавычка внутри поля, которое начато без неё"));
                return;
            } else if (c == u'"') {
                const int opened = line;
                field.clear();
                quotedField = true;
                for (++i;; ++i) {
                    if (i == text.size()) {
                        refuse(opened, QStringLiteral("кавычка открыта и не закрыта до конца файла"));
                        return;
                    }
                    if (text[i] == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                        field.append(u'"');
                        ++i;
                    } else if (text[i] == u'"') {
                        ++i;
                        break;
                    } else {
                        // A break inside quotes still moves the line count on (CRLF once).
                        line += text[i] == u'\n' ||
                                (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'));
                        field.append(text[i]);
                    }
                }
                // Blanks between the closing quote and the separator are no part of the field.
                while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) {
                    ++i;
                }
                if (i < text.size() && text[i] != separator && !LineBreak(text[i])) {
                    refuse(line, QStringLiteral("после закрывающей кавычки продолжается поле"));
                    return;
                }
            } else {
                field.append(c);
                ++i;
            }
        }
        if (!take(std::move(record))) {
            return;
        }
    }
}

} // namespace packetsim
