#include "richtext/SheetDocument.h"

#include "richtext/ReplacingFile.h"
#include "richtext/RtfWriter.h"

namespace packetsim {

namespace {

// A4 with margins of 2 cm, in twips.
constexpr int PageWidth = 11906;
constexpr int PageHeight = 16838;
constexpr int Margin = 1134;

QByteArray Layout(SheetStyle style) {
    switch (style) {
    case SheetStyle::Title:
        return "\\keepn\\sa240";
    case SheetStyle::Heading:
        return "\\keepn\\sb240\\sa120";
    case SheetStyle::Text:
        return "\\sa120";
    case SheetStyle::Item:
        return "\\li425\\fi-283\\sa60";
    case SheetStyle::SubItem:
        return "\\li850\\fi-283\\sa40";
    case SheetStyle::Note:
        return "\\sb240";
    }
    return {};
}

QByteArray Look(const SheetParagraph& paragraph) {
    QByteArray look;
    switch (paragraph.style) {
    case SheetStyle::Title:
        look = "\\fs32\\b";
        break;
    case SheetStyle::Heading:
        look = "\\fs26\\b";
        break;
    case SheetStyle::Text:
    case SheetStyle::Item:
        look = "\\fs22";
        break;
    case SheetStyle::SubItem:
        look = "\\fs20";
        break;
    case SheetStyle::Note:
        look = "\\fs18\\cf1";
        break;
    }
    if (paragraph.bold && paragraph.style != SheetStyle::Title && paragraph.style != SheetStyle::Heading) {
        look += "\\b";
    }
    return look;
}

QString Marker(SheetStyle style) {
    switch (style) {
    case SheetStyle::Item:
        return QStringLiteral("–\t");
    case SheetStyle::SubItem:
        return QStringLiteral("·\t");
    default:
        return {};
    }
}

} // namespace

QByteArray WriteSheetDocument(const SheetText& sheet) {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\n"
                     "{\\colortbl ;\\red96\\green96\\blue96;}\n"
                     "{\\stylesheet{\\s0\\lang1049 Normal;}}\n";
    out += RtfPageSetup(PageWidth, PageHeight, Margin);
    for (const SheetParagraph& paragraph : sheet) {
        // \plain drops the language with the rest, so each paragraph names Russian again.
        out += "\\pard" + Layout(paragraph.style);
        if (paragraph.style == SheetStyle::Item || paragraph.style == SheetStyle::SubItem) {
            out += "\\tx" + QByteArray(paragraph.style == SheetStyle::Item ? "425" : "850");
        }
        out += "\\plain\\lang1049\\f0" + Look(paragraph) + ' ';
        AppendRtfText(out, Marker(paragraph.style) + paragraph.text);
        out += "\\par\n";
    }
    out += "}\n";
    return out;
}

void SaveSheetDocument(const SheetText& sheet, const QString& path) {
    WriteReplacingFile(path, WriteSheetDocument(sheet));
}

} // namespace packetsim
