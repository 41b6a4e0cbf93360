#include "course/ProvenanceText.h"

#include "course/Provenance.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QStringList>

#include <limits>

namespace packetsim::provenance_text {

namespace {

bool Plain(QChar c) {
    return !c.isSurrogate() && (c.isLetterOrNumber() || QStringView(u"._,+-@$").contains(c));
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1; // lower-case digits are not the form the program writes
}

qsizetype SkipBlanks(QStringView text, qsizetype from) {
    while (from < text.size() && text[from].isSpace()) {
        ++from;
    }
    return from;
}

} // namespace

QString Encoded(const QString& value) {
    QString text;
    qsizetype k = 0;
    while (k < value.size()) {
        if (Plain(value[k])) {
            text += value[k++];
            continue;
        }
        qsizetype end = k;
        while (end < value.size() && !Plain(value[end])) {
            ++end;
        }
        for (const char byte : value.mid(k, end - k).toUtf8()) {
            text += QStringLiteral("%%1").arg(static_cast<unsigned char>(byte), 2, 16, QChar(u'0')).toUpper();
        }
        k = end;
    }
    return text;
}

std::optional<QString> Decoded(QStringView text) {
    QString value;
    qsizetype k = 0;
    while (k < text.size()) {
        if (text[k] != u'%') {
            if (!Plain(text[k])) {
                return std::nullopt;
            }
            value += text[k++];
            continue;
        }
        QByteArray bytes;
        while (k < text.size() && text[k] == u'%') {
            if (k + 2 >= text.size()) {
                return std::nullopt;
            }
            const int high = HexDigit(text[k + 1]);
            const int low = HexDigit(text[k + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            bytes += static_cast<char>(high * 16 + low);
            k += 3;
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(bytes);
        if (utf8.hasError()) {
            return std::nullopt;
        }
        value += decoded;
    }
    if (value.size() > MaxProvenanceValue || Encoded(value) != text) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> Number(QStringView text, std::uint64_t most) {
    if (text.isEmpty() || text.size() > 20 || (text.size() > 1 && text[0] == u'0')) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c.unicode() - u'0');
        if (number > (most - digit) / 10) {
            return std::nullopt;
        }
        number = number * 10 + digit;
    }
    return number;
}

QString Joined(const std::vector<Item>& items) {
    QStringList parts;
    for (const Item& item : items) {
        parts << item.key + u'=' + item.value;
    }
    return parts.join(u' ');
}

QString CheckCode(const QString& content) {
    return QString::fromLatin1(
        QCryptographicHash::hash(content.toUtf8(), QCryptographicHash::Sha256).left(4).toHex());
}

QList<QStringView> Words(QStringView text) {
    QList<QStringView> words;
    qsizetype k = 0;
    while (k < text.size()) {
        while (k < text.size() && text[k].isSpace()) {
            ++k;
        }
        const qsizetype start = k;
        while (k < text.size() && !text[k].isSpace()) {
            ++k;
        }
        if (k > start) {
            words << text.mid(start, k - start);
        }
    }
    return words;
}

std::optional<qsizetype> LabelEnd(QStringView line, QStringView first, QStringView second) {
    const qsizetype start = SkipBlanks(line, 0);
    if (!line.mid(start).startsWith(first)) {
        return std::nullopt;
    }
    const qsizetype between = start + first.size();
    const qsizetype next = SkipBlanks(line, between);
    if (next == between || !line.mid(next).startsWith(second)) {
        return std::nullopt;
    }
    return next + second.size();
}

std::optional<QString> LineReader::take(const QString& key) {
    if (next_ >= words_.size()) {
        return fail(QStringLiteral("строка кончилась раньше, чем «%1=…»").arg(key));
    }
    const QStringView word = words_[next_];
    const qsizetype equals = word.indexOf(u'=');
    if (equals < 0 || word.left(equals) != key) {
        return fail(QStringLiteral("на месте «%1=…» стоит «%2»").arg(key, shown(word)));
    }
    const QStringView text = word.mid(equals + 1);
    std::optional<QString> value = Decoded(text);
    if (!value) {
        return fail(QStringLiteral("«%1» записано не так, как его пишет программа").arg(shown(word)));
    }
    read_.push_back({key, text.toString()});
    ++next_;
    return value;
}

std::optional<std::uint64_t> LineReader::number(const QString& key, std::uint64_t most) {
    const std::optional<QString> text = take(key);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> value = Number(*text, most);
    if (!value) {
        fail(QStringLiteral("«%1=%2»: не число от 0 до %3").arg(key, shown(*text)).arg(most));
    }
    return value;
}

std::optional<bool> LineReader::choice(const QString& key, const QString& yes, const QString& no) {
    const std::optional<QString> text = take(key);
    if (!text) {
        return std::nullopt;
    }
    if (*text != yes && *text != no) {
        fail(QStringLiteral("«%1=%2»: не %3 и не %4").arg(key, shown(*text), yes, no));
        return std::nullopt;
    }
    return *text == yes;
}

bool LineReader::nextIs(const QString& key) const {
    return next_ < words_.size() && words_[next_].startsWith(key + u'=');
}

void LineReader::accept(const QString& key, const QString& written) {
    read_.push_back({key, written});
    ++next_;
}

std::nullopt_t LineReader::fail(const QString& reason) {
    if (reason_.isEmpty()) {
        reason_ = reason;
    }
    return std::nullopt;
}

QString LineReader::shown(QStringView word) {
    return word.size() > 40 ? word.left(40).toString() + u'…' : word.toString();
}

QString SignedLine(const QString& label, const std::vector<Item>& items) {
    const QString content = Joined(items);
    return label + u' ' + content + QStringLiteral(" check=") + CheckCode(content);
}

LineReader ItemsAfterLabel(QStringView line, QStringView first, QStringView second) {
    if (line.size() > MaxProvenanceLine) {
        LineReader refused({});
        refused.fail(QStringLiteral("строка длиннее %1 знаков").arg(MaxProvenanceLine));
        return refused;
    }
    const std::optional<qsizetype> labelEnd = LabelEnd(line, first, second);
    if (!labelEnd) {
        LineReader refused({});
        refused.fail(QStringLiteral("строка не начинается словами «%1 %2»").arg(first, second));
        return refused;
    }
    return LineReader(Words(line.mid(*labelEnd)));
}

void AddFieldTexts(std::vector<Item>& items, const ModelParameters& parameters) {
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        items.push_back({ParameterOption(i), Encoded(parameters.texts[i])});
    }
}

bool ReadFieldTexts(LineReader& reader, ModelParameters& parameters) {
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        const std::optional<QString> text = reader.take(ParameterOption(i));
        if (!text) {
            return false;
        }
        parameters.texts[i] = *text;
    }
    return true;
}

void AddLineEnd(std::vector<Item>& items, const LineEnd& end) {
    if (end.variant) {
        items.push_back({QStringLiteral("student"), Encoded(end.variant->studentId)});
        items.push_back({QStringLiteral("assignment"), Encoded(end.variant->assignment)});
        items.push_back({QStringLiteral("attempt"), Encoded(QString::number(end.variant->attempt))});
    }
    items.push_back({QStringLiteral("version"), Encoded(end.version)});
}

std::optional<LineEnd> ReadLineEnd(LineReader& reader) {
    LineEnd end;
    if (reader.nextIs(QStringLiteral("student"))) {
        const auto student = reader.take(QStringLiteral("student"));
        const auto assignment = student ? reader.take(QStringLiteral("assignment")) : std::nullopt;
        const auto attempt =
            assignment ? reader.number(QStringLiteral("attempt"), std::numeric_limits<std::uint32_t>::max())
                       : std::nullopt;
        if (!attempt) {
            return std::nullopt;
        }
        if (student->isEmpty() || assignment->isEmpty()) {
            return reader.fail(QStringLiteral("вариант без студента или без задания"));
        }
        end.variant = VariantMark{*student, *assignment, static_cast<std::uint32_t>(*attempt)};
    }
    const std::optional<QString> version = reader.take(QStringLiteral("version"));
    if (!version) {
        return std::nullopt;
    }
    end.version = *version;
    const std::vector<Item> items = reader.read();
    const std::optional<QString> check = reader.take(QStringLiteral("check"));
    if (!check) {
        return std::nullopt;
    }
    if (reader.left() > 0) {
        return reader.fail(
            QStringLiteral("после кода проверки лишнее: «%1»").arg(LineReader::shown(reader.nextWord())));
    }
    if (check->toLower() != CheckCode(Joined(items))) {
        return reader.fail(
            QStringLiteral("код проверки не сходится: строку изменили или переписали с ошибкой"));
    }
    return end;
}

} // namespace packetsim::provenance_text
