#include "course/Provenance.h"

#include <QCryptographicHash>
#include <QStringDecoder>

#include <limits>
#include <vector>

namespace packetsim {

namespace {

struct Item {
    QString key;
    QString value; // as written: encoded
};

bool Plain(QChar c) {
    return !c.isSurrogate() && (c.isLetterOrNumber() || QStringView(u"._,+-@$").contains(c));
}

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

// The value of an encoded text, when it is in the form Encoded gives.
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

QString OnOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

QString YesNo(bool yes) {
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}

std::vector<Item> Items(const Provenance& provenance) {
    std::vector<Item> items;
    const auto add = [&items](const QString& key, const QString& value) {
        items.push_back({key, Encoded(value)});
    };
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        add(ParameterOption(i), provenance.parameters.texts[i]);
    }
    add(QStringLiteral("failures"), OnOff(provenance.parameters.failures));
    add(QStringLiteral("switched"), YesNo(provenance.failuresSwitched));
    add(QStringLiteral("seed"), QString::number(provenance.seed));
    add(QStringLiteral("run"), QString::number(provenance.run));
    add(QStringLiteral("drawn"), QString::number(provenance.drawnBefore));
    if (provenance.variant) {
        add(QStringLiteral("student"), provenance.variant->studentId);
        add(QStringLiteral("assignment"), provenance.variant->assignment);
        add(QStringLiteral("attempt"), QString::number(provenance.variant->attempt));
    }
    add(QStringLiteral("version"), provenance.version);
    return items;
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

// The items of a line after its label, split at blanks of any kind.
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

class LineReader {
  public:
    explicit LineReader(QList<QStringView> words) : words_(std::move(words)) {}

    // The next item's decoded value, when it is `key`.
    std::optional<QString> take(const QString& key) {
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
    // The next item, when it is `key` with a number up to `most`.
    std::optional<std::uint64_t> number(const QString& key, std::uint64_t most) {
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
    // The next item, when it is `key` with one of two words.
    std::optional<bool> choice(const QString& key, const QString& yes, const QString& no) {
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
    bool nextIs(const QString& key) const {
        return next_ < words_.size() && words_[next_].startsWith(key + u'=');
    }
    qsizetype left() const { return words_.size() - next_; }
    QStringView nextWord() const { return words_[next_]; }
    const std::vector<Item>& read() const { return read_; }

    std::nullopt_t fail(const QString& reason) {
        if (reason_.isEmpty()) {
            reason_ = reason;
        }
        return std::nullopt;
    }
    const QString& reason() const { return reason_; }

    // A word as a reason shows it: cut, so that a hostile line gives a short reason.
    static QString shown(QStringView word) {
        return word.size() > 40 ? word.left(40).toString() + u'…' : word.toString();
    }

  private:
    QList<QStringView> words_;
    qsizetype next_ = 0;
    std::vector<Item> read_;
    QString reason_;
};

qsizetype SkipBlanks(QStringView text, qsizetype from) {
    while (from < text.size() && text[from].isSpace()) {
        ++from;
    }
    return from;
}

// Where the label ends in a line that begins with it, its two words apart by
// blanks of any kind (a word processor may have made them non-breaking).
std::optional<qsizetype> LabelEnd(QStringView line) {
    const QStringView first = u"Параметры";
    const QStringView second = u"прогона:";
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

ProvenanceReading Refused(const QString& reason) {
    return {std::nullopt, reason};
}

} // namespace

bool operator==(const Provenance& a, const Provenance& b) {
    return a.parameters.texts == b.parameters.texts && a.parameters.failures == b.parameters.failures &&
           a.failuresSwitched == b.failuresSwitched && a.seed == b.seed && a.run == b.run &&
           a.drawnBefore == b.drawnBefore && a.variant == b.variant && a.version == b.version;
}

QString ProvenanceLabel() {
    return QStringLiteral("Параметры прогона:");
}

QString ProvenanceLine(const Provenance& provenance) {
    const QString content = Joined(Items(provenance));
    return ProvenanceLabel() + u' ' + content + QStringLiteral(" check=") + CheckCode(content);
}

bool IsProvenanceLine(QStringView line) {
    return LabelEnd(line).has_value();
}

ProvenanceReading ReadProvenanceLine(QStringView line) {
    if (line.size() > MaxProvenanceLine) {
        return Refused(QStringLiteral("строка длиннее %1 знаков").arg(MaxProvenanceLine));
    }
    const std::optional<qsizetype> labelEnd = LabelEnd(line);
    if (!labelEnd) {
        return Refused(QStringLiteral("строка не начинается словами «%1»").arg(ProvenanceLabel()));
    }
    const QStringView rest = line.mid(*labelEnd);
    LineReader reader(Words(rest));
    Provenance provenance;
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        const std::optional<QString> text = reader.take(ParameterOption(i));
        if (!text) {
            return Refused(reader.reason());
        }
        provenance.parameters.texts[i] = *text;
    }
    const std::optional<bool> failures =
        reader.choice(QStringLiteral("failures"), QStringLiteral("on"), QStringLiteral("off"));
    const std::optional<bool> switched =
        failures ? reader.choice(QStringLiteral("switched"), QStringLiteral("yes"), QStringLiteral("no"))
                 : std::nullopt;
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    const auto seed = switched ? reader.number(QStringLiteral("seed"), most) : std::nullopt;
    const auto run = seed ? reader.number(QStringLiteral("run"), most) : std::nullopt;
    const auto drawn = run ? reader.number(QStringLiteral("drawn"), most) : std::nullopt;
    if (!drawn) {
        return Refused(reader.reason());
    }
    provenance.parameters.failures = *failures;
    provenance.failuresSwitched = *switched;
    provenance.seed = *seed;
    provenance.run = *run;
    provenance.drawnBefore = *drawn;
    if (provenance.run == 0) {
        return Refused(QStringLiteral("«run=0»: прогоны считаются с 1"));
    }
    if (reader.nextIs(QStringLiteral("student"))) {
        const auto student = reader.take(QStringLiteral("student"));
        const auto assignment = student ? reader.take(QStringLiteral("assignment")) : std::nullopt;
        const auto attempt =
            assignment ? reader.number(QStringLiteral("attempt"), std::numeric_limits<std::uint32_t>::max())
                       : std::nullopt;
        if (!attempt) {
            return Refused(reader.reason());
        }
        if (student->isEmpty() || assignment->isEmpty()) {
            return Refused(QStringLiteral("вариант без студента или без задания"));
        }
        provenance.variant = VariantMark{*student, *assignment, static_cast<std::uint32_t>(*attempt)};
    }
    const std::optional<QString> version = reader.take(QStringLiteral("version"));
    if (!version) {
        return Refused(reader.reason());
    }
    provenance.version = *version;
    const std::vector<Item> items = reader.read();
    const std::optional<QString> check = reader.take(QStringLiteral("check"));
    if (!check) {
        return Refused(reader.reason());
    }
    if (reader.left() > 0) {
        return Refused(
            QStringLiteral("после кода проверки лишнее: «%1»").arg(LineReader::shown(reader.nextWord())));
    }
    if (check->toLower() != CheckCode(Joined(items))) {
        return Refused(QStringLiteral("код проверки не сходится: строку изменили или переписали с ошибкой"));
    }
    return {provenance, {}};
}

} // namespace packetsim
