#include "richtext/RtfWriter.h"

#include "richtext/CodePage.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace packetsim {

namespace {

// Windows language 1049, Russian: the box holds the Russian assignment and
// reports, and word processors check spelling in the language the file names.
constexpr char RussianLanguage[] = "1049";

// The attributes of a run as RTF expresses them, with font and colour as
// table indexes (colour 0 is the reader's automatic colour).
struct RunStyle {
    int font = 0;
    int halfPoints = 24;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const RunStyle&) const = default;
};

struct Run {
    QString text;
    RunStyle style;
};

// A paragraph's runs; an empty paragraph keeps one run without text, so
// its size survives.
using Paragraph = std::vector<Run>;

class StyleTables {
  public:
    explicit StyleTables(const QTextDocument& document) : defaultFont_(document.defaultFont()) {
        fonts_.append(defaultFont_.family());
    }

    RunStyle styleOf(const QTextCharFormat& format) {
        RunStyle style;
        style.font = fontIndex(familyOf(format));
        style.halfPoints = halfPointsOf(format);
        style.color = colorIndex(format);
        style.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold
                                                                 : defaultFont_.bold();
        style.italic =
            format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : defaultFont_.italic();
        style.underline = format.hasProperty(QTextFormat::FontUnderline) ||
                                  format.hasProperty(QTextFormat::TextUnderlineStyle)
                              ? format.fontUnderline()
                              : defaultFont_.underline();
        return style;
    }

    const QStringList& fonts() const { return fonts_; }
    const QList<QColor>& colors() const { return colors_; }

  private:
    QString familyOf(const QTextCharFormat& format) const {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.front().isEmpty()) {
            return families.front();
        }
        return defaultFont_.family();
    }

    int halfPointsOf(const QTextCharFormat& format) const {
        double points = format.fontPointSize();
        if (points <= 0) {
            points = defaultFont_.pointSizeF() > 0 ? defaultFont_.pointSizeF() : 12.0;
        }
        return static_cast<int>(std::lround(points * 2));
    }

    int fontIndex(const QString& family) {
        const qsizetype index = fonts_.indexOf(family);
        if (index >= 0) {
            return static_cast<int>(index);
        }
        fonts_.append(family);
        return static_cast<int>(fonts_.size() - 1);
    }

    int colorIndex(const QTextCharFormat& format) {
        if (format.foreground().style() == Qt::NoBrush) {
            return 0;
        }
        const QColor color = format.foreground().color().toRgb();
        const qsizetype index = colors_.indexOf(color);
        if (index >= 0) {
            return static_cast<int>(index) + 1;
        }
        colors_.append(color);
        return static_cast<int>(colors_.size());
    }

    QFont defaultFont_;
    QStringList fonts_;
    QList<QColor> colors_;
};

// A row of a table: each cell's paragraphs, and where each cell's right
// edge stands, in twips from the row's left.
struct TableRow {
    std::vector<std::vector<Paragraph>> cells;
    std::vector<int> rightEdges;
};

// The document in order: its paragraphs, and the rows of its tables where they stand.
using Piece = std::variant<Paragraph, TableRow>;

Paragraph CollectParagraph(const QTextBlock& block, StyleTables& tables) {
    Paragraph paragraph;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid() && fragment.length() > 0) {
            paragraph.push_back({fragment.text(), tables.styleOf(fragment.charFormat())});
        }
    }
    if (paragraph.empty()) {
        paragraph.push_back({QString(), tables.styleOf(block.charFormat())});
    }
    return paragraph;
}

// Every block of a frame in order, the blocks of frames inside it too.
void CollectBlocks(const QTextFrame& frame, StyleTables& tables, std::vector<Paragraph>& paragraphs) {
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* inner = it.currentFrame()) {
            CollectBlocks(*inner, tables, paragraphs);
        } else {
            paragraphs.push_back(CollectParagraph(it.currentBlock(), tables));
        }
    }
}

// The table as wide as the text of an A4 page with margins of 2 cm, or less:
// each column as wide as its longest paragraph, all of them narrowed alike
// where they would not fit.
constexpr int TableWidth = 9638;
constexpr int CellPadding = 216;
constexpr int LeastTableHalfPoints = 14;
constexpr int LeastColumnText = 4 * 6 * 22; // four characters at 11 pt

using TableCells = std::vector<std::vector<std::vector<Paragraph>>>; // [row][column]: paragraphs

// A fixed-width character is 0.6 of its size wide: 6 twips a half-point;
// a proportional face is narrower, so the column is wide enough for it too.
std::vector<int> NaturalWidths(const TableCells& rows, int columns) {
    std::vector<int> widths(static_cast<std::size_t>(columns), LeastColumnText + CellPadding);
    for (const auto& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            for (const Paragraph& paragraph : row[column]) {
                long long width = CellPadding;
                for (const Run& run : paragraph) {
                    width += std::min<qsizetype>(run.text.size(), 400) * 6LL * run.style.halfPoints;
                }
                widths[column] =
                    static_cast<int>(std::max<long long>(widths[column], std::min(width, 100'000LL)));
            }
        }
    }
    return widths;
}

long long Sum(const std::vector<int>& widths) {
    long long total = 0;
    for (const int width : widths) {
        total += width;
    }
    return total;
}

// The first column, the figures' wording, may wrap at its blanks: it needs
// only its longest word, where the numbers of the others need their whole
// cells.
int LongestWordWidth(const TableCells& rows) {
    long long widest = LeastColumnText;
    for (const auto& row : rows) {
        if (row.empty()) {
            continue;
        }
        for (const Paragraph& paragraph : row.front()) {
            for (const Run& run : paragraph) {
                for (const QStringView word : QStringView(run.text).split(u' ')) {
                    widest = std::max<long long>(widest, std::min<qsizetype>(word.size(), 400) * 6LL *
                                                             run.style.halfPoints);
                }
            }
        }
    }
    return static_cast<int>(std::min(widest, 100'000LL)) + CellPadding;
}

// The least width the table needs: the numbers' columns whole, the first
// column its longest word.
long long LeastWidth(const TableCells& rows, const std::vector<int>& widths) {
    return widths.empty() ? 0
                          : Sum(widths) - widths.front() + std::min(widths.front(), LongestWordWidth(rows));
}

// The cells' characters made smaller, down to 7 pt, until the columns fit the page.
void FitThePage(TableCells& rows, int columns) {
    const long long least = LeastWidth(rows, NaturalWidths(rows, columns));
    const long long padding = static_cast<long long>(CellPadding) * columns;
    if (least <= TableWidth || least <= padding) {
        return;
    }
    const double factor = static_cast<double>(TableWidth - padding) / static_cast<double>(least - padding);
    for (auto& row : rows) {
        for (auto& cell : row) {
            for (Paragraph& paragraph : cell) {
                for (Run& run : paragraph) {
                    run.style.halfPoints =
                        std::max(std::min(run.style.halfPoints, LeastTableHalfPoints),
                                 static_cast<int>(std::floor(run.style.halfPoints * factor)));
                }
            }
        }
    }
}

// Each column as wide as it needs; where that is wider than the page, the
// first column gives up its room down to its longest word, and only then
// are all narrowed alike.
std::vector<int> RightEdges(const TableCells& rows, int columns) {
    std::vector<int> widths = NaturalWidths(rows, columns);
    const long long total = Sum(widths);
    if (total > TableWidth && !widths.empty() && LeastWidth(rows, widths) <= TableWidth) {
        widths.front() = static_cast<int>(TableWidth - (total - widths.front()));
    }
    const long long fitted = Sum(widths);
    std::vector<int> edges;
    long long edge = 0;
    for (const int width : widths) {
        edge += fitted > TableWidth ? width * static_cast<long long>(TableWidth) / fitted : width;
        edges.push_back(static_cast<int>(edge));
    }
    return edges;
}

void CollectTable(const QTextTable& table, StyleTables& tables, RtfTables fit, std::vector<Piece>& pieces) {
    TableCells rows;
    for (int row = 0; row < table.rows(); ++row) {
        std::vector<std::vector<Paragraph>> cells;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            std::vector<Paragraph> paragraphs;
            // A cell spanning several keeps its text in the first; the others are empty.
            if (cell.row() == row && cell.column() == column) {
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (const QTextFrame* inner = it.currentFrame()) {
                        CollectBlocks(*inner, tables, paragraphs);
                    } else {
                        paragraphs.push_back(CollectParagraph(it.currentBlock(), tables));
                    }
                }
            }
            if (paragraphs.empty()) {
                paragraphs.push_back({{QString(), tables.styleOf(cell.format())}});
            }
            cells.push_back(std::move(paragraphs));
        }
        rows.push_back(std::move(cells));
    }
    if (fit == RtfTables::FitThePage) {
        FitThePage(rows, table.columns());
    }
    const std::vector<int> edges = RightEdges(rows, table.columns());
    for (auto& cells : rows) {
        pieces.emplace_back(TableRow{std::move(cells), edges});
    }
}

std::vector<Piece> CollectPieces(const QTextDocument& document, StyleTables& tables, RtfTables fit) {
    std::vector<Piece> pieces;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextFrame* frame = it.currentFrame();
        if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
            CollectTable(*table, tables, fit, pieces);
        } else if (frame != nullptr) {
            std::vector<Paragraph> paragraphs;
            CollectBlocks(*frame, tables, paragraphs);
            for (Paragraph& paragraph : paragraphs) {
                pieces.emplace_back(std::move(paragraph));
            }
        } else {
            pieces.emplace_back(CollectParagraph(it.currentBlock(), tables));
        }
    }
    return pieces;
}

// "\uN" and the fallback byte, built in place: the report box is mostly
// Cyrillic, so this runs for nearly every character.
void AppendUnicode(QByteArray& out, char16_t unit) {
    char buffer[16] = {'\\', 'u'};
    char* end = std::to_chars(buffer + 2, buffer + 8, static_cast<int>(static_cast<std::int16_t>(unit))).ptr;
    const auto fallback = static_cast<unsigned char>(DefaultCodePageByte(unit));
    if (fallback >= 0x80) {
        static const char digits[] = "0123456789abcdef";
        *end++ = '\\';
        *end++ = '\'';
        *end++ = digits[fallback >> 4];
        *end++ = digits[fallback & 0xF];
    } else {
        *end++ = static_cast<char>(fallback);
    }
    out.append(buffer, end - buffer);
}

// \plain resets the language with every other attribute, so each run names
// it again rather than trust each reader to fall back on \deflang.
void AppendStyle(QByteArray& out, const RunStyle& style) {
    out += "\\plain\\lang";
    out += RussianLanguage;
    out += "\\f" + QByteArray::number(style.font) + "\\fs" + QByteArray::number(style.halfPoints);
    if (style.color != 0) {
        out += "\\cf" + QByteArray::number(style.color);
    }
    if (style.bold) {
        out += "\\b";
    }
    if (style.italic) {
        out += "\\i";
    }
    if (style.underline) {
        out += "\\ul";
    }
    out += ' ';
}

void AppendFontTable(QByteArray& out, const QStringList& fonts) {
    out += "{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        QString name = fonts[i];
        name.remove(u';');
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset204 ";
        AppendRtfText(out, name);
        out += ";}";
    }
    out += "}\n";
}

void AppendColorTable(QByteArray& out, const QList<QColor>& colors) {
    if (colors.isEmpty()) {
        return;
    }
    out += "{\\colortbl ;";
    for (const QColor& color : colors) {
        out += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) +
               "\\blue" + QByteArray::number(color.blue()) + ';';
    }
    out += "}\n";
}

// The style of every paragraph, "Normal", in Russian too: word processors
// give a paragraph style the language of their own settings unless the file
// names one (LibreOffice does not take \deflang for it), and re-save the
// text in that language.
void AppendStyleSheet(QByteArray& out) {
    out += "{\\stylesheet{\\s0\\lang";
    out += RussianLanguage;
    out += " Normal;}}\n";
}

} // namespace

void AppendRtfText(QByteArray& out, QStringView text) {
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        switch (unit) {
        case u'\\':
            out += "\\\\";
            break;
        case u'{':
            out += "\\{";
            break;
        case u'}':
            out += "\\}";
            break;
        case u'\t':
            out += "\\tab ";
            break;
        case 0x2028:
            out += "\\line ";
            break;
        case 0x00A0:
            out += "\\~";
            break;
        default:
            if (unit >= 0x20 && unit < 0x80) {
                out += static_cast<char>(unit);
            } else if (unit >= 0x80) {
                AppendUnicode(out, unit);
            }
            break; // other control characters carry nothing a reader could show
        }
    }
}

namespace {

// The runs of a paragraph, each with its style where it differs from the
// one before; `current` none forces the first.
void AppendRuns(QByteArray& out, const Paragraph& paragraph, std::optional<RunStyle>& current) {
    for (const Run& run : paragraph) {
        if (!current || run.style != *current) {
            AppendStyle(out, run.style);
            current = run.style;
        }
        AppendRtfText(out, run.text);
    }
}

// A row as word processors read one: its cells' right edges and thin
// borders, then each cell's paragraphs marked as in the table.
void AppendRow(QByteArray& out, const TableRow& row, std::optional<RunStyle>& current) {
    out += "\\trowd\\trgaph108\\trleft0";
    for (const int edge : row.rightEdges) {
        for (const char* side : {"t", "l", "b", "r"}) {
            out += "\\clbrdr";
            out += side;
            out += "\\brdrs\\brdrw10";
        }
        out += "\\cellx" + QByteArray::number(edge);
    }
    out += '\n';
    for (const std::vector<Paragraph>& cell : row.cells) {
        out += "\\pard\\intbl ";
        bool first = true;
        for (const Paragraph& paragraph : cell) {
            if (!first) {
                out += "\\par ";
            }
            first = false;
            AppendRuns(out, paragraph, current);
        }
        out += "\\cell\n";
    }
    out += "\\row\n";
}

} // namespace

QByteArray WriteRtf(const QTextDocument& document, RtfTables fit) {
    StyleTables tables(document);
    const std::vector<Piece> pieces = CollectPieces(document, tables, fit);

    QByteArray out;
    out.reserve(document.characterCount() * 2 + 512);
    out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang";
    out += RussianLanguage;
    out += "\\uc1";
    AppendFontTable(out, tables.fonts());
    AppendColorTable(out, tables.colors());
    AppendStyleSheet(out);
    out += "\\pard";
    std::optional<RunStyle> current;
    enum class Last { Nothing, Paragraph, Row } last = Last::Nothing;
    for (const Piece& piece : pieces) {
        if (const auto* paragraph = std::get_if<Paragraph>(&piece)) {
            if (last == Last::Paragraph) {
                out += "\\par\n";
            } else if (last == Last::Row) {
                out += "\\pard ";
            }
            AppendRuns(out, *paragraph, current);
            last = Last::Paragraph;
        } else {
            if (last == Last::Paragraph) {
                out += "\\par\n";
            }
            AppendRow(out, std::get<TableRow>(piece), current);
            last = Last::Row;
        }
    }
    out += "}\n";
    return out;
}

QByteArray RtfPageSetup(int width, int height, int margin) {
    const QByteArray m = QByteArray::number(margin);
    return "\\paperw" + QByteArray::number(width) + "\\paperh" + QByteArray::number(height) + "\\margl" + m +
           "\\margr" + m + "\\margt" + m + "\\margb" + m + '\n';
}

} // namespace packetsim
