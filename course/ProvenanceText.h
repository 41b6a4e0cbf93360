#pragma once
// What every provenance line is written and read with: "key=value" items
// apart by one blank, values in a form that survives word processors and
// can be typed in again (letters, digits and "._,+-@$" as they are, any
// other character as %XX of its UTF-8 bytes), and the check code over them.

#include "course/Provenance.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace packetsim::provenance_text {

struct Item {
    QString key;
    QString value; // as written: encoded
};

QString Encoded(const QString& value);
// The value of an encoded text, when it is in the form Encoded gives and
// decodes to at most MaxProvenanceValue characters.
std::optional<QString> Decoded(QStringView text);
// A decimal number without leading zeros, up to `most`.
std::optional<std::uint64_t> Number(QStringView text, std::uint64_t most);
// "key=value key=value ...".
QString Joined(const std::vector<Item>& items);
// The first 8 hex digits of SHA-256 over the UTF-8 of `content`.
QString CheckCode(const QString& content);
// A whole line: the label, the items and the check code over them.
QString SignedLine(const QString& label, const std::vector<Item>& items);
// The words of a text, apart by blanks of any kind and number.
QList<QStringView> Words(QStringView text);
// Where a label of two words ends in a line that begins with it (after
// blanks), the words apart by blanks of any kind: a word processor may have
// made them non-breaking.
std::optional<qsizetype> LabelEnd(QStringView line, QStringView first, QStringView second);

// Reads the items of a line in order, each checked against the key it must
// have; the first problem is kept as the reason, in Russian.
class LineReader {
  public:
    explicit LineReader(QList<QStringView> words) : words_(std::move(words)) {}

    // The next item's decoded value, when it is `key`.
    std::optional<QString> take(const QString& key);
    // The next item, when it is `key` with a number up to `most`.
    std::optional<std::uint64_t> number(const QString& key, std::uint64_t most);
    // The next item, when it is `key` with one of two words.
    std::optional<bool> choice(const QString& key, const QString& yes, const QString& no);
    bool nextIs(const QString& key) const;
    // Takes the next item as read, its value as written, for a caller that
    // decodes it in parts of its own.
    void accept(const QString& key, const QString& written);
    qsizetype left() const { return words_.size() - next_; }
    QStringView nextWord() const { return words_[next_]; }
    // The items read so far, as written.
    const std::vector<Item>& read() const { return read_; }

    std::nullopt_t fail(const QString& reason);
    bool failed() const { return !reason_.isEmpty(); }
    const QString& reason() const { return reason_; }

    // A word as a reason shows it: cut, so that a hostile line gives a short reason.
    static QString shown(QStringView word);

  private:
    QList<QStringView> words_;
    qsizetype next_ = 0;
    std::vector<Item> read_;
    QString reason_;
};

// The reader over the items of a line that begins, after blanks, with the
// label of two words; when the line is longer than MaxProvenanceLine or
// does not begin so, a reader that has failed with the reason.
LineReader ItemsAfterLabel(QStringView line, QStringView first, QStringView second);

// The main window's field texts, the first items of every line.
void AddFieldTexts(std::vector<Item>& items, const ModelParameters& parameters);
bool ReadFieldTexts(LineReader& reader, ModelParameters& parameters);

// What every line ends with: the variant, when the run had one, and the
// program's version, then the check code.
struct LineEnd {
    std::optional<VariantMark> variant;
    QString version;
};

void AddLineEnd(std::vector<Item>& items, const LineEnd& end);
// Reads the end of a line, the check code last; it must be right for all
// the items read and be the line's last word. Otherwise the reader fails.
std::optional<LineEnd> ReadLineEnd(LineReader& reader);

} // namespace packetsim::provenance_text
