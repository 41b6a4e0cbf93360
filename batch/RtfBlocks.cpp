#include "batch/RtfBlocks.h"

#include "richtext/RtfWriter.h"

namespace packetsim {

namespace {

QByteArray Characters(const RtfStyle& style) {
    QByteArray out = "\\plain\\lang1049\\f0\\fs" + QByteArray::number(style.halfPoints);
    if (style.bold) {
        out += "\\b";
    }
    if (style.italic) {
        out += "\\i";
    }
    return out + ' ';
}

} // namespace

void AppendRtfParagraph(QByteArray& out, const QString& text, const RtfStyle& style) {
    out +=
        "\\pard\\sb" + QByteArray::number(style.spaceBefore) + "\\sa" + QByteArray::number(style.spaceAfter);
    out += Characters(style);
    AppendRtfText(out, text);
    out += "\\par\n";
}

void AppendRtfTableRow(QByteArray& out, const std::vector<int>& widths, const QStringList& cells,
                       const RtfStyle& style) {
    out += "\\trowd\\trgaph85\\trleft0\\trkeep";
    int right = 0;
    for (const int width : widths) {
        right += width;
        out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
               "\\clbrdrr\\brdrs\\brdrw10\\cellx" +
               QByteArray::number(right);
    }
    out += '\n';
    for (std::size_t k = 0; k < widths.size(); ++k) {
        out += "\\pard\\intbl\\sb20\\sa20" + Characters(style);
        if (static_cast<qsizetype>(k) < cells.size()) {
            AppendRtfText(out, cells[static_cast<qsizetype>(k)]);
        }
        out += "\\cell\n";
    }
    out += "\\row\n";
}

QString DecimalComma(const QString& text) {
    QString result = text;
    return result.replace(u'.', u',');
}

} // namespace packetsim
