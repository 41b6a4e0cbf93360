// Saved reports name their language, Russian (Windows language 1049), for
// every character of text, so word processors check the spelling as Russian
// instead of in the language of their own settings.

#include "RtfTestSupport.h"
#include "richtext/RtfTokenizer.h"
#include "richtext/RtfWriter.h"

#include <QTextCursor>

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace packetsim::test {
namespace {

constexpr int Russian = 1049;
constexpr int NoLanguage = -1;

// What a reader that takes RTF strictly sees: the document's default language
// and the language in force at each character of text. \plain resets the
// language, and a reader may not fall back on \deflang afterwards, so a
// character counts as Russian only when a \lang in force names it.
struct LanguageView {
    int defaultLanguage = NoLanguage;
    std::vector<int> textLanguages; // one per character of text
};

bool IsDestinationWithoutText(QByteArrayView word) {
    return word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info";
}

LanguageView ReadLanguages(const QByteArray& rtf) {
    struct Group {
        int language = NoLanguage;
        bool hidden = false; // a destination whose text is not document text
    };
    LanguageView view;
    std::vector<Group> groups{Group{}};
    bool groupJustStarted = false;
    int fallbackLeft = 0; // the writer's \uc1: one byte after each \uN stands in for it
    RtfTokenizer tokenizer(rtf);
    for (RtfToken token = tokenizer.next(); token.kind != RtfToken::Kind::End; token = tokenizer.next()) {
        Group& group = groups.back();
        const bool first = groupJustStarted;
        groupJustStarted = false;
        switch (token.kind) {
        case RtfToken::Kind::GroupStart:
            groups.push_back(groups.back());
            groupJustStarted = true;
            break;
        case RtfToken::Kind::GroupEnd:
            if (groups.size() > 1) {
                groups.pop_back();
            }
            break;
        case RtfToken::Kind::ControlSymbol:
            if (token.symbol == '*' && first) {
                group.hidden = true;
            } else if (!group.hidden && (token.symbol == '\\' || token.symbol == '{' || token.symbol == '}' ||
                                         token.symbol == '~')) {
                view.textLanguages.push_back(group.language);
            }
            break;
        case RtfToken::Kind::ControlWord:
            if (first && IsDestinationWithoutText(token.word)) {
                group.hidden = true;
            } else if (token.word == "deflang") {
                view.defaultLanguage = token.parameter;
            } else if (token.word == "plain") {
                group.language = NoLanguage;
            } else if (token.word == "lang") {
                group.language = token.parameter;
            } else if (token.word == "u" || token.word == "tab" || token.word == "line") {
                fallbackLeft = token.word == "u" ? 1 : 0;
                if (!group.hidden) {
                    view.textLanguages.push_back(group.language);
                }
            }
            break;
        case RtfToken::Kind::Text:
            if (!group.hidden) {
                for (const char byte : token.word) {
                    if (fallbackLeft > 0) {
                        --fallbackLeft;
                    } else if (byte != '\r' && byte != '\n') {
                        view.textLanguages.push_back(group.language);
                    }
                }
            }
            break;
        case RtfToken::Kind::HexByte:
            // The writer escapes bytes only as the fallback of a \uN.
            EXPECT_EQ(fallbackLeft, 1) << "a byte of text that no \\uN stands for";
            fallbackLeft = 0;
            break;
        case RtfToken::Kind::End:
            break;
        }
    }
    return view;
}

struct LanguageCase {
    const char* name;
    std::function<std::unique_ptr<QTextDocument>()> make;
};

[[maybe_unused]] void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

std::unique_ptr<QTextDocument> PlainDocument(const QString& text) {
    auto document = std::make_unique<QTextDocument>();
    document->setPlainText(text);
    return document;
}

// Runs that differ in every attribute the writer sets, so each run restarts
// its attributes with \plain.
std::unique_ptr<QTextDocument> StyledDocument() {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Arial"), 8));
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("Задание "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontFamilies({QStringLiteral("Times New Roman")});
    cursor.insertText(QStringLiteral("жирным {шрифтом}"), bold);
    QTextCharFormat navy;
    navy.setForeground(QColor(0, 0, 128));
    navy.setFontItalic(true);
    navy.setFontPointSize(14);
    cursor.insertText(QStringLiteral("\tкурсив\u2028строка"), navy);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("t1: A и B"), QTextCharFormat());
    return document;
}

class RtfLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(RtfLanguageTest, EveryCharacterOfTextIsRussian) {
    const auto document = GetParam().make();
    const LanguageView view = ReadLanguages(WriteRtf(*document));
    EXPECT_EQ(view.defaultLanguage, Russian);
    // Every character of the box but the paragraph breaks appears as text.
    const int characters = document->characterCount() - document->blockCount();
    ASSERT_EQ(static_cast<int>(view.textLanguages.size()), characters);
    for (std::size_t i = 0; i < view.textLanguages.size(); ++i) {
        ASSERT_EQ(view.textLanguages[i], Russian) << "character " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfLanguageTest,
    ::testing::Values(
        LanguageCase{"TwoReports", [] { return ReportDocument(2); }},
        LanguageCase{"StyledRuns", StyledDocument},
        LanguageCase{"EmptyLinesBetween", [] { return PlainDocument(QStringLiteral("\nодин\n\n\nдва\n")); }},
        LanguageCase{"BeyondTheCodePage",
                     [] { return PlainDocument(QStringLiteral("Русский, 中文 € № 😀?")); }},
        LanguageCase{"LatinOnly", [] { return PlainDocument(QStringLiteral("Lambda1 = 0.1")); }},
        LanguageCase{"Empty", [] { return PlainDocument(QString()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The document's defaults and the style of its paragraphs are Russian too,
// where word processors look for the language of text typed into it later.
TEST(RtfLanguageTest, DefaultsAndParagraphStyleAreRussian) {
    const QByteArray rtf = WriteRtf(*ReportDocument(1));
    const qsizetype fontTable = rtf.indexOf("{\\fonttbl");
    ASSERT_GE(fontTable, 0);
    const qsizetype defaultLanguage = rtf.indexOf("\\deflang1049");
    ASSERT_GE(defaultLanguage, 0);
    EXPECT_LT(defaultLanguage, fontTable);
    EXPECT_EQ(rtf.count("\\deflang"), 1);
    // The style sheet follows the colour table, before the text.
    const qsizetype styles = rtf.indexOf("{\\stylesheet{\\s0\\lang1049 Normal;}}");
    ASSERT_GE(styles, 0);
    EXPECT_LT(rtf.indexOf("{\\colortbl"), styles);
    EXPECT_LT(styles, rtf.indexOf("\\pard"));
}

} // namespace
} // namespace packetsim::test
