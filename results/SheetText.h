#pragma once
// A sheet's text as paragraphs of a few kinds, for the course's sheets that
// the teacher hands out (a student's feedback): what they say, kept apart
// from the rich text that shows it, so that the layers that compose a sheet
// need no word processor of their own.

#include <QString>

#include <vector>

namespace packetsim {

enum class SheetStyle {
    Title,   // the sheet's heading, once at the top
    Heading, // a section's
    Text,    // a plain paragraph
    Item,    // one entry of a list, indented with a dash
    SubItem, // an entry under an item, indented further
    Note,    // small print at the end
};

struct SheetParagraph {
    SheetStyle style = SheetStyle::Text;
    QString text;
    bool bold = false; // a passed or failed grade stands out
};

using SheetText = std::vector<SheetParagraph>;

} // namespace packetsim
