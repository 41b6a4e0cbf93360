#include "richtext/RtfReader.h"

#include "richtext/CellTableFormat.h"
#include "richtext/CodePage.h"
#include "richtext/RtfKeywords.h"
#include "richtext/RtfTokenizer.h"
#include "text/AppError.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <vector>

namespace packetsim {

namespace {

// Groups nested deeper than this are taken for damage, not for a document.
constexpr std::size_t MaxGroupDepth = 2000;
constexpr int DefaultHalfPoints = 24;

enum class Destination { Text, Skip, FontTable, ColorTable };

struct CharProps {
    int font = -1; // -1: the document's default font
    int halfPoints = DefaultHalfPoints;
    int color = 0; // 0: automatic
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const CharProps&) const = default;
};

struct GroupState {
    CharProps props;
    bool inTable = false; // the paragraph is in a table's cell (\intbl), until \pard
    int unicodeSkip = 1;  // \ucN: fallback characters after each \uN
    Destination destination = Destination::Text;
};

// A run of text of a table's cell, kept until its row ends.
struct CellRun {
    QString text;
    QTextCharFormat format;
};
using CellParagraph = std::vector<CellRun>;
using CellContent = std::vector<CellParagraph>;

// Rows wider than this are damage: a table of the report has a few columns.
constexpr std::size_t MaxTableColumns = 64;
constexpr std::size_t MaxCellParagraphs = 10'000;
// Past this many cells in a document, rows are read as lines of
// tab-separated cells: hostile data does not make a table of millions.
constexpr std::size_t MaxTableCells = 200'000;

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's
};

// ASCII text of the file; control bytes other than tab carry no text in RTF.
QString PrintableText(QByteArrayView ascii) {
    QString text = QString::fromLatin1(ascii);
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    return text;
}

bool Is(QByteArrayView word, const char* name) {
    return word == QByteArrayView(name);
}

class RtfParser {
  public:
    RtfParser(QByteArrayView data, QTextDocument& document) : tokens_(data), cursor_(&document) {}

    void run();

  private:
    GroupState& state() { return stack_.back(); }
    const GroupState& state() const { return stack_.back(); }

    void openGroup();
    void closeGroup();
    void controlWord(const RtfToken& token);
    bool characterWord(const RtfToken& token);
    bool formattingWord(const RtfToken& token);
    bool documentWord(const RtfToken& token);
    void tableWord(const RtfToken& token);
    void controlSymbol(char symbol);
    void text(QByteArrayView run);
    void unicode(int value);

    bool consumeSkip();
    void appendBytes(QByteArrayView bytes);
    void appendCharacters(QStringView characters);
    void flushBytes();
    void flushText();
    void paragraph();
    bool tableWordOfText(QByteArrayView word, const RtfToken& token);
    void endCell();
    void endRow();
    void leaveTable();
    void rowAsLine();
    void finishTable();
    void endFontEntry();
    void endColorEntry();
    int codePage() const;
    QTextCharFormat charFormat(const CharProps& props) const;

    RtfTokenizer tokens_;
    QTextCursor cursor_;
    CodePageDecoder decoder_;
    std::vector<GroupState> stack_;
    bool finished_ = false;
    int documentCodePage_ = DefaultCodePage;
    int defaultFont_ = 0;
    int pendingSkip_ = 0;

    QByteArray pendingBytes_;
    QString pendingText_;
    CharProps pendingProps_;
    bool pendingInTable_ = false;

    // The row being read: its cells so far, and the one being read.
    std::vector<CellContent> rowCells_;
    CellContent cell_{CellParagraph{}};
    std::vector<std::vector<CellContent>> tableRows_; // of the table being read
    std::size_t tableCells_ = 0;

    QHash<int, FontEntry> fonts_;
    int fontEntry_ = 0;
    QString fontName_;
    QList<QColor> colors_; // entry 0 is normally the automatic colour
    int red_ = -1, green_ = -1, blue_ = -1;
};

// One edit block: the document announces one change, not one per insertion;
// it is closed on every way out, or the box would stop updating.
class EditBlock {
  public:
    explicit EditBlock(QTextCursor& cursor) : cursor_(cursor) { cursor_.beginEditBlock(); }
    ~EditBlock() { cursor_.endEditBlock(); }
    EditBlock(const EditBlock&) = delete;
    EditBlock& operator=(const EditBlock&) = delete;

  private:
    QTextCursor& cursor_;
};

void RtfParser::run() {
    const EditBlock edit(cursor_);
    while (!finished_) {
        const RtfToken token = tokens_.next();
        if (stack_.empty() && token.kind != RtfToken::Kind::GroupStart && token.kind != RtfToken::Kind::End) {
            continue; // nothing counts before the outermost group opens
        }
        switch (token.kind) {
        case RtfToken::Kind::End:
            finished_ = true;
            break;
        case RtfToken::Kind::GroupStart:
            openGroup();
            break;
        case RtfToken::Kind::GroupEnd:
            closeGroup();
            break;
        case RtfToken::Kind::ControlWord:
            controlWord(token);
            break;
        case RtfToken::Kind::ControlSymbol:
            controlSymbol(token.symbol);
            break;
        case RtfToken::Kind::HexByte:
            if (!consumeSkip()) {
                appendBytes(QByteArrayView(reinterpret_cast<const char*>(&token.byte), 1));
            }
            break;
        case RtfToken::Kind::Text:
            text(token.word);
            break;
        }
    }
    if (!stack_.empty()) {
        flushBytes();
    }
    flushText();
    leaveTable(); // a row the file does not end is still its text
}

void RtfParser::openGroup() {
    pendingSkip_ = 0;
    if (stack_.empty()) {
        // The document's outermost group.
        stack_.push_back(GroupState{});
        return;
    }
    if (stack_.size() >= MaxGroupDepth) {
        Raise(ErrorKind::TextBoxLoadFailed); // CheckNesting has refused such data already
    }
    flushBytes();
    stack_.push_back(stack_.back());
}

void RtfParser::closeGroup() {
    pendingSkip_ = 0;
    flushBytes();
    if (state().destination == Destination::FontTable) {
        endFontEntry();
    }
    stack_.pop_back();
    finished_ = stack_.empty(); // the outermost group ends the document
}

// Once a \uN is read, its fallback characters are stepped over one by one.
bool RtfParser::consumeSkip() {
    if (pendingSkip_ <= 0) {
        return false;
    }
    --pendingSkip_;
    return true;
}

void RtfParser::controlWord(const RtfToken& token) {
    if (Is(token.word, "bin")) {
        tokens_.skipBytes(token.hasParameter ? token.parameter : 0);
        pendingSkip_ = 0;
        return;
    }
    if (consumeSkip()) {
        return;
    }
    flushBytes();
    if (Is(token.word, "u")) {
        unicode(token.parameter);
        return;
    }
    if (documentWord(token) || state().destination == Destination::Skip) {
        return;
    }
    if (state().destination != Destination::Text) {
        tableWord(token);
        return;
    }
    if (!tableWordOfText(token.word, token) && !characterWord(token)) {
        formattingWord(token);
    }
}

bool RtfParser::tableWordOfText(QByteArrayView word, const RtfToken& token) {
    if (Is(word, "pard")) {
        state().inTable = false;
        return true;
    }
    if (Is(word, "intbl")) {
        state().inTable = true;
    } else if (Is(word, "itap")) {
        state().inTable = token.parameter > 0;
    } else if (Is(word, "cell") || Is(word, "nestcell")) {
        endCell();
    } else if (Is(word, "row") || Is(word, "nestrow")) {
        endRow();
    } else {
        return false;
    }
    return true;
}

bool RtfParser::documentWord(const RtfToken& token) {
    const QByteArrayView word = token.word;
    if (IsSkippedDestination(word)) {
        state().destination = Destination::Skip;
    } else if (Is(word, "fonttbl")) {
        state().destination = Destination::FontTable;
        fontName_.clear();
    } else if (Is(word, "colortbl")) {
        state().destination = Destination::ColorTable;
    } else if (Is(word, "ansicpg") && token.hasParameter) {
        documentCodePage_ = token.parameter;
    } else if (Is(word, "mac")) {
        documentCodePage_ = 10000;
    } else if (Is(word, "pc")) {
        documentCodePage_ = 437;
    } else if (Is(word, "pca")) {
        documentCodePage_ = 850;
    } else if (Is(word, "deff")) {
        defaultFont_ = token.parameter;
    } else if (Is(word, "uc")) {
        state().unicodeSkip = token.parameter < 0 ? 0 : token.parameter;
    } else {
        return false;
    }
    return true;
}

void RtfParser::tableWord(const RtfToken& token) {
    const QByteArrayView word = token.word;
    if (state().destination == Destination::FontTable) {
        if (Is(word, "f")) {
            endFontEntry();
            fontEntry_ = token.parameter;
        } else if (Is(word, "fcharset")) {
            fonts_[fontEntry_].codePage = CodePageOfCharset(token.parameter);
        } else if (Is(word, "cpg")) {
            fonts_[fontEntry_].codePage = token.parameter;
        }
        return;
    }
    const int value = qBound(0, token.parameter, 255);
    if (Is(word, "red")) {
        red_ = value;
    } else if (Is(word, "green")) {
        green_ = value;
    } else if (Is(word, "blue")) {
        blue_ = value;
    }
}

bool RtfParser::characterWord(const RtfToken& token) {
    const QByteArrayView word = token.word;
    if (Is(word, "par") || Is(word, "page") || Is(word, "sect")) {
        paragraph();
        return true;
    }
    const char16_t character = CharacterOfWord(word);
    if (character != 0) {
        appendCharacters(QStringView(&character, 1));
        return true;
    }
    return false;
}

bool RtfParser::formattingWord(const RtfToken& token) {
    const QByteArrayView word = token.word;
    CharProps& props = state().props;
    const bool on = !token.hasParameter || token.parameter != 0;
    if (Is(word, "plain")) {
        props = CharProps{};
    } else if (Is(word, "f")) {
        props.font = token.parameter;
    } else if (Is(word, "fs")) {
        props.halfPoints =
            token.hasParameter && token.parameter > 0 ? qMin(token.parameter, 3276) : DefaultHalfPoints;
    } else if (Is(word, "cf")) {
        props.color = token.parameter;
    } else if (Is(word, "b")) {
        props.bold = on;
    } else if (Is(word, "i")) {
        props.italic = on;
    } else if (Is(word, "ulnone")) {
        props.underline = false;
    } else if (word.startsWith("ul") && !Is(word, "ulc")) {
        props.underline = on; // \ul and its styles: \uld, \uldb, \ulw, \ulwave, ...
    } else {
        return false; // an unknown word changes nothing
    }
    return true;
}

void RtfParser::controlSymbol(char symbol) {
    if (symbol == '*') {
        // Marks a destination a reader may ignore; only known ones are read.
        state().destination = Destination::Skip;
        return;
    }
    if (consumeSkip() || symbol == 0) {
        return;
    }
    if (symbol == '\n') {
        flushBytes();
        if (state().destination == Destination::Text) {
            paragraph();
        }
        return;
    }
    const char16_t character = CharacterOfSymbol(symbol);
    if (character != 0) {
        flushBytes();
        appendCharacters(QStringView(&character, 1));
    }
}

void RtfParser::text(QByteArrayView run) {
    const qsizetype skipped = qMin<qsizetype>(pendingSkip_, run.size());
    pendingSkip_ -= static_cast<int>(skipped);
    run = run.sliced(skipped);
    if (run.isEmpty() || state().destination == Destination::Skip) {
        return;
    }
    if (state().destination == Destination::ColorTable) {
        for (const char c : run) {
            if (c == ';') {
                endColorEntry();
            }
        }
        return;
    }
    appendBytes(run);
}

void RtfParser::unicode(int value) {
    if (state().destination != Destination::Skip) {
        const auto unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
        if (unit >= 0x20 || unit == u'\t') {
            appendCharacters(QStringView(&unit, 1));
        }
    }
    pendingSkip_ = state().unicodeSkip;
}

// Bytes beyond ASCII wait until a character of another kind arrives, so a
// multi-byte character split over several \'hh escapes is decoded as one.
void RtfParser::appendBytes(QByteArrayView bytes) {
    if (state().destination == Destination::Skip || state().destination == Destination::ColorTable) {
        return;
    }
    const auto high = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]) >= 0x80; };
    qsizetype i = 0;
    while (i < bytes.size()) {
        const bool beyondAscii = high(i);
        qsizetype end = i;
        while (end < bytes.size() && high(end) == beyondAscii) {
            ++end;
        }
        if (beyondAscii) {
            pendingBytes_.append(bytes.sliced(i, end - i));
        } else {
            flushBytes();
            appendCharacters(PrintableText(bytes.sliced(i, end - i)));
        }
        i = end;
    }
}

void RtfParser::flushBytes() {
    if (pendingBytes_.isEmpty()) {
        return;
    }
    const QByteArray bytes = std::exchange(pendingBytes_, QByteArray());
    appendCharacters(decoder_.decode(codePage(), bytes));
}

int RtfParser::codePage() const {
    if (state().destination == Destination::FontTable) {
        const auto found = fonts_.constFind(fontEntry_);
        return found != fonts_.cend() && found->codePage != 0 ? found->codePage : documentCodePage_;
    }
    const int font = stack_.back().props.font < 0 ? defaultFont_ : stack_.back().props.font;
    const auto found = fonts_.constFind(font);
    return found != fonts_.cend() && found->codePage != 0 ? found->codePage : documentCodePage_;
}

void RtfParser::appendCharacters(QStringView characters) {
    switch (state().destination) {
    case Destination::Text:
        if (state().props != pendingProps_ || state().inTable != pendingInTable_) {
            flushText();
            pendingProps_ = state().props;
            pendingInTable_ = state().inTable;
        }
        pendingText_.append(characters);
        break;
    case Destination::FontTable:
        for (const QChar c : characters) {
            if (c == u';') {
                endFontEntry();
            } else {
                fontName_.append(c);
            }
        }
        break;
    case Destination::Skip:
    case Destination::ColorTable:
        break;
    }
}

void RtfParser::flushText() {
    if (pendingText_.isEmpty()) {
        return;
    }
    QString text = std::exchange(pendingText_, QString());
    if (pendingInTable_) {
        cell_.back().push_back({std::move(text), charFormat(pendingProps_)});
    } else {
        leaveTable();
        cursor_.insertText(text, charFormat(pendingProps_));
    }
}

void RtfParser::paragraph() {
    flushText();
    pendingProps_ = state().props;
    if (state().inTable) {
        if (cell_.size() < MaxCellParagraphs) {
            cell_.emplace_back();
        }
        return;
    }
    leaveTable();
    cursor_.insertBlock(QTextBlockFormat(), charFormat(pendingProps_));
}

void RtfParser::endCell() {
    flushText();
    if (rowCells_.size() < MaxTableColumns) {
        rowCells_.push_back(std::exchange(cell_, CellContent{CellParagraph{}}));
    } else {
        cell_ = CellContent{CellParagraph{}};
    }
}

// A row joins the rows before it, when nothing came between them; the
// table is made when its last row has been read (a row at a time would cost
// Qt a pass over the table's cells for each).
void RtfParser::endRow() {
    flushText();
    if (cell_.size() > 1 || !cell_.front().empty()) {
        endCell(); // text after the last \cell
    }
    if (rowCells_.empty()) {
        return;
    }
    tableCells_ += rowCells_.size();
    if (tableCells_ > MaxTableCells) {
        finishTable();
        rowAsLine();
        return;
    }
    tableRows_.push_back(std::exchange(rowCells_, {}));
}

// The rows read as one table, where the text went on. The empty paragraph
// the mark before the first row opened is the one Qt keeps before a table
// anyway: it is dropped, or each reading would add one.
void RtfParser::finishTable() {
    if (tableRows_.empty()) {
        return;
    }
    std::size_t columns = 0;
    for (const auto& row : tableRows_) {
        columns = std::max(columns, row.size());
    }
    const QTextBlock block = cursor_.block();
    if (block.length() == 1 && block.previous().isValid() && cursor_.currentTable() == nullptr &&
        QTextCursor(block.previous()).currentTable() == nullptr) {
        cursor_.deletePreviousChar();
    }
    const QTextTableFormat format = CellTableFormat();
    QTextTable* table =
        cursor_.insertTable(static_cast<int>(tableRows_.size()), static_cast<int>(columns), format);
    for (std::size_t row = 0; row < tableRows_.size(); ++row) {
        for (std::size_t column = 0; column < tableRows_[row].size(); ++column) {
            QTextCursor cell =
                table->cellAt(static_cast<int>(row), static_cast<int>(column)).firstCursorPosition();
            bool first = true;
            for (const CellParagraph& paragraph : tableRows_[row][column]) {
                if (!first) {
                    cell.insertBlock();
                }
                first = false;
                for (const CellRun& run : paragraph) {
                    cell.insertText(run.text, run.format);
                }
            }
        }
    }
    tableRows_.clear();
    cursor_ = table->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
}

void RtfParser::rowAsLine() {
    bool firstCell = true;
    for (const CellContent& cell : std::exchange(rowCells_, {})) {
        if (!firstCell) {
            cursor_.insertText(QStringLiteral("\t"));
        }
        firstCell = false;
        for (const CellParagraph& paragraph : cell) {
            for (const CellRun& run : paragraph) {
                cursor_.insertText(run.text, run.format);
            }
        }
    }
    cursor_.insertBlock();
}

// Text or a paragraph outside the cells: a row still open is read first,
// and the table ends there.
void RtfParser::leaveTable() {
    if (!rowCells_.empty() || cell_.size() > 1 || !cell_.front().empty()) {
        endRow();
    }
    finishTable();
}

void RtfParser::endFontEntry() {
    const QString name = fontName_.trimmed();
    fontName_.clear();
    if (!name.isEmpty()) {
        fonts_[fontEntry_].name = name;
    }
}

void RtfParser::endColorEntry() {
    const bool automatic = red_ < 0 && green_ < 0 && blue_ < 0;
    colors_.append(automatic ? QColor() : QColor(qMax(red_, 0), qMax(green_, 0), qMax(blue_, 0)));
    red_ = green_ = blue_ = -1;
}

QTextCharFormat RtfParser::charFormat(const CharProps& props) const {
    QTextCharFormat format;
    const auto font = fonts_.constFind(props.font < 0 ? defaultFont_ : props.font);
    if (font != fonts_.cend() && !font->name.isEmpty()) {
        format.setFontFamilies({font->name});
    }
    format.setFontPointSize(props.halfPoints / 2.0);
    if (props.color > 0 && props.color < colors_.size() && colors_[props.color].isValid()) {
        format.setForeground(colors_[props.color]);
    }
    format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(props.italic);
    format.setFontUnderline(props.underline);
    return format;
}

// Reads the group structure the way the parser will, so that damage is found
// before the document is touched: a failed read leaves the box as it was.
void CheckNesting(QByteArrayView data) {
    RtfTokenizer tokens(data);
    std::size_t depth = 0;
    for (RtfToken token = tokens.next(); token.kind != RtfToken::Kind::End; token = tokens.next()) {
        if (token.kind == RtfToken::Kind::GroupStart) {
            if (++depth > MaxGroupDepth) {
                Raise(ErrorKind::TextBoxLoadFailed);
            }
        } else if (token.kind == RtfToken::Kind::GroupEnd && depth > 0 && --depth == 0) {
            return;
        } else if (token.kind == RtfToken::Kind::ControlWord && token.word == QByteArrayView("bin")) {
            tokens.skipBytes(token.hasParameter ? token.parameter : 0);
        }
    }
}

} // namespace

void ReadRtf(QByteArrayView data, QTextDocument& document) {
    CheckNesting(data);
    document.clear();
    RtfParser parser(data, document);
    parser.run();
}

bool LooksLikeRtf(QByteArrayView data) {
    return data.startsWith("{\\rtf");
}

} // namespace packetsim
