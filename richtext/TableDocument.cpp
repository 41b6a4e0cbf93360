#include "richtext/TableDocument.h"

#include "richtext/ReplacingFile.h"
#include "richtext/RtfWriter.h"
#include "text/AppError.h"

#include <QSize>

#include <algorithm>
#include <optional>

namespace packetsim {

namespace {

// A4 with margins of 2 cm, in twips.
constexpr int PageWidth = 11906;
constexpr int PageHeight = 16838;
constexpr int Margin = 1134;
constexpr int TextWidth = PageWidth - 2 * Margin;

constexpr int HeadingHalfPoints = 28;
constexpr int CaptionHalfPoints = 22;
constexpr int LargestTableHalfPoints = 20;
constexpr int SmallestTableHalfPoints = 12;
constexpr int HexPerLine = 128;

// The width and height a PNG file's header gives, or none for other bytes.
std::optional<QSize> PngSize(const QByteArray& png) {
    static constexpr char signature[] = "\x89PNG\r\n\x1a\n";
    if (png.size() < 24 || !png.startsWith(QByteArrayView(signature, 8)) || png.mid(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const auto word = [&png](int at) {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(png[at + i]);
        }
        return value;
    };
    const quint32 width = word(16);
    const quint32 height = word(20);
    if (width == 0 || height == 0 || width > 1'000'000 || height > 1'000'000) {
        return std::nullopt;
    }
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

// A "Courier New" character is 0.6 of its size wide: 6 twips per half-point.
int TableHalfPoints(const QStringList& lines) {
    qsizetype longest = 1;
    for (const QString& line : lines) {
        longest = std::max(longest, line.size());
    }
    const auto fitting = static_cast<int>(TextWidth / (6 * longest));
    return std::clamp(fitting, SmallestTableHalfPoints, LargestTableHalfPoints);
}

// \plain drops the language with the rest, so each paragraph names Russian again.
void AppendParagraph(QByteArray& out, const QByteArray& layout, const QByteArray& style,
                     const QString& text) {
    out += "\\pard" + layout + "\\plain\\lang1049" + style + ' ';
    AppendRtfText(out, text);
    out += "\\par\n";
}

void AppendPicture(QByteArray& out, const DocumentPicture& picture) {
    const std::optional<QSize> pixels = PngSize(picture.png);
    if (!pixels) {
        Raise(ErrorKind::BitmapRejected);
    }
    const auto height = static_cast<int>(static_cast<qint64>(TextWidth) * pixels->height() / pixels->width());
    out += "\\pard\\qc\\keepn\\sb240\\sa60\\plain\\lang1049 {\\pict\\pngblip\\picw" +
           QByteArray::number(pixels->width()) + "\\pich" + QByteArray::number(pixels->height()) +
           "\\picwgoal" + QByteArray::number(TextWidth) + "\\pichgoal" + QByteArray::number(height) + '\n';
    const QByteArray hex = picture.png.toHex();
    for (qsizetype at = 0; at < hex.size(); at += HexPerLine) {
        out += hex.mid(at, HexPerLine) + '\n';
    }
    out += "}\\par\n";
}

} // namespace

QByteArray WriteTableDocument(const TableDocument& document) {
    QByteArray out =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1"
        "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}{\\f1\\fmodern\\fcharset204 Courier New;}}\n"
        "{\\stylesheet{\\s0\\lang1049 Normal;}}\n";
    out += RtfPageSetup(PageWidth, PageHeight, Margin);
    AppendParagraph(out, "\\keepn\\sa240", "\\f0\\fs" + QByteArray::number(HeadingHalfPoints) + "\\b",
                    document.heading);
    const QByteArray tableStyle = "\\f1\\fs" + QByteArray::number(TableHalfPoints(document.tableLines));
    for (qsizetype i = 0; i < document.tableLines.size(); ++i) {
        // A table is read whole: it moves to the next page rather than split.
        const bool last = i + 1 == document.tableLines.size();
        AppendParagraph(out, last ? QByteArray("\\keep") : QByteArray("\\keep\\keepn"), tableStyle,
                        document.tableLines[i]);
    }
    for (const DocumentPicture& picture : document.pictures) {
        AppendPicture(out, picture);
        AppendParagraph(out, "\\qc\\sa240", "\\f0\\fs" + QByteArray::number(CaptionHalfPoints) + "\\i",
                        picture.caption);
    }
    out += "}\n";
    return out;
}

void SaveTableDocument(const TableDocument& document, const QString& path) {
    WriteReplacingFile(path, WriteTableDocument(document));
}

} // namespace packetsim
