#include "richtext/RtfWriter.h"

#include "richtext/CodePage.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <charconv>
#include <cmath>
#include <cstdint>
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

std::vector<Paragraph> CollectParagraphs(const QTextDocument& document, StyleTables& tables) {
    std::vector<Paragraph> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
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
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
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

QByteArray WriteRtf(const QTextDocument& document) {
    StyleTables tables(document);
    const std::vector<Paragraph> paragraphs = CollectParagraphs(document, tables);

    QByteArray out;
    out.reserve(document.characterCount() * 2 + 512);
    out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang";
    out += RussianLanguage;
    out += "\\uc1";
    AppendFontTable(out, tables.fonts());
    AppendColorTable(out, tables.colors());
    AppendStyleSheet(out);
    out += "\\pard";
    bool first = true;
    RunStyle current;
    for (const Paragraph& paragraph : paragraphs) {
        if (!first) {
            out += "\\par\n";
        }
        for (const Run& run : paragraph) {
            if (first || run.style != current) {
                AppendStyle(out, run.style);
                current = run.style;
                first = false;
            }
            AppendRtfText(out, run.text);
        }
    }
    out += "}\n";
    return out;
}

} // namespace packetsim
