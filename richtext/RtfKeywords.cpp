#include "richtext/RtfKeywords.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace packetsim {

namespace {

std::string_view View(QByteArrayView word) {
    return std::string_view(word.data(), static_cast<std::size_t>(word.size()));
}

// Sorted, for binary search.
constexpr std::array<std::string_view, 41> SkippedDestinations = {
    "aftncn",  "aftnsep",    "aftnsepc",  "annotation", "atnauthor", "atnicn",
    "atnid",   "atnref",     "atntime",   "author",     "buptim",    "colorschememapping",
    "comment", "creatim",    "datastore", "do",         "doccomm",   "fldinst",
    "footer",  "footerf",    "footerl",   "footerr",    "footnote",  "ftncn",
    "ftnsep",  "ftnsepc",    "header",    "headerf",    "headerl",   "headerr",
    "info",    "nonshppict", "object",    "operator",   "pict",      "printim",
    "revtim",  "stylesheet", "template",  "themedata",  "xe"};

// \cell is no character: the reader keeps a table's cells apart (RtfReader.cpp).
constexpr std::array<std::pair<std::string_view, char16_t>, 16> WordCharacters = {{
    {"bullet", 0x2022},
    {"emdash", 0x2014},
    {"emspace", 0x2003},
    {"endash", 0x2013},
    {"enspace", 0x2002},
    {"ldblquote", 0x201C},
    {"line", 0x2028},
    {"lquote", 0x2018},
    {"ltrmark", 0x200E},
    {"qmspace", 0x2005},
    {"rdblquote", 0x201D},
    {"rquote", 0x2019},
    {"rtlmark", 0x200F},
    {"tab", u'\t'},
    {"zwj", 0x200D},
    {"zwnj", 0x200C},
}};

} // namespace

bool IsSkippedDestination(QByteArrayView word) {
    return std::binary_search(SkippedDestinations.begin(), SkippedDestinations.end(), View(word));
}

char16_t CharacterOfWord(QByteArrayView word) {
    const std::string_view name = View(word);
    const auto found =
        std::lower_bound(WordCharacters.begin(), WordCharacters.end(), name,
                         [](const auto& entry, std::string_view key) { return entry.first < key; });
    if (found != WordCharacters.end() && found->first == name) {
        return found->second;
    }
    return 0;
}

char16_t CharacterOfSymbol(char symbol) {
    switch (symbol) {
    case '\\':
        return u'\\';
    case '{':
        return u'{';
    case '}':
        return u'}';
    case '~':
        return 0x00A0;
    case '_':
        return 0x2011;
    case '-':
        return 0x00AD;
    default:
        return 0;
    }
}

} // namespace packetsim
