// The RTF reader on hand-made input: what becomes text, what is read over,
// how escapes decode, and that damaged input ends in a document or an error.

#include "RtfTestSupport.h"
#include "richtext/RichTextFile.h"
#include "text/AppError.h"

#include <QTextCursor>

#include <gtest/gtest.h>
#include <ostream>

namespace packetsim::test {
namespace {

// Pairs raw file bytes with the text they must produce. The expected text is in DocumentText form,
// so a paragraph break is "\n" while a line break stays U+2028.
struct TextCase {
    const char* name;
    QByteArray rtf;
    QString text;
};

// Names the case in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class RtfReaderTextTest : public ::testing::TestWithParam<TextCase> {};

// Compares text only; attributes are covered by CharacterAttributesFollowControlWords. The input
// takes the ReadRichText path through ReadDocument, so recognising it as RTF is tested too.
TEST_P(RtfReaderTextTest, ReadsTheDocumentText) {
    EXPECT_EQ(DocumentText(*ReadDocument(GetParam().rtf)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderTextTest,
    ::testing::Values(
        TextCase{"Paragraphs", R"({\rtf1 one\par two\par}three)", QStringLiteral("one\ntwo\n")},
        TextCase{"LineTabAndSymbols", R"({\rtf1 a\line b\tab c\~d\{\}\\e\emdash\bullet})",
                 QStringLiteral("a\u2028b\tc\u00A0d{}\\e\u2014\u2022")},
        TextCase{"NewlinesInFileAreNotText", "{\\rtf1 ab\r\ncd\nef}", QStringLiteral("abcdef")},
        TextCase{"EscapedNewlineIsParagraph", "{\\rtf1 ab\\\ncd}", QStringLiteral("ab\ncd")},
        TextCase{"DelimiterSpaceBelongsToWord", R"({\rtf1\b  two blanks})", QStringLiteral(" two blanks")},
        TextCase{"HexDefaultsToCp1251", R"({\rtf1 \'cf\'f0\'e8\'e2\'e5\'f2})", QStringLiteral("Привет")},
        TextCase{"HexInDocumentCodePage", R"({\rtf1\ansi\ansicpg1252 caf\'e9})", QStringLiteral("café")},
        TextCase{
            "FontCharsetOverridesCodePage",
            R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1\'c0\f0\'c0})",
            QStringLiteral("АÀ")},
        TextCase{"MultiByteCodePage", R"({\rtf1\ansi\ansicpg936 \'d6\'d0\'ce\'c4})", QStringLiteral("中文")},
        TextCase{"UndefinedByteIsReplaced", R"({\rtf1 a\'98b})", QStringLiteral("a\uFFFDb")},
        TextCase{"EightBitTextBytes", "{\\rtf1 \xcf\xf0\xe8}", QStringLiteral("При")},
        TextCase{"UnicodeSkipsOneFallback", R"({\rtf1\uc1\u1055\'cf\u1088?x})", QStringLiteral("Прx")},
        TextCase{"UnicodeSkipsTwoFallbacks", R"({\rtf1\uc2\u1055\'cf\'cfx})", QStringLiteral("Пx")},
        TextCase{"UnicodeWithoutFallback", R"({\rtf1\uc0\u1055\u1088 x})", QStringLiteral("Прx")},
        TextCase{"UnicodeNegativeAndSurrogates", R"({\rtf1\u-3913?\u-10179?\u-8704?})",
                 QStringLiteral("\uF0B7😀")},
        TextCase{"UcIsScopedToGroup", R"({\rtf1{\uc2 x}\u1055?y})", QStringLiteral("xПy")},
        TextCase{"FallbackEndsAtGroup", R"({\rtf1\uc3{\u1055}ab})", QStringLiteral("Пab")},
        TextCase{"TablesAreNotText",
                 R"({\rtf1{\fonttbl{\f0\fswiss{\*\panose 020b}Arial;}}{\colortbl;\red1\green2\blue3;})"
                 R"({\stylesheet{\s0 Normal;}}{\info{\title T}{\author A}}body})",
                 QStringLiteral("body")},
        TextCase{"StarredDestinationsSkipped", R"({\rtf1 a{\*\generator x;}{\*\unknown{nested}}b})",
                 QStringLiteral("ab")},
        TextCase{"UnknownWordsIgnoredTextKept", R"({\rtf1\foo12\barbaz a{\qux b}c})", QStringLiteral("abc")},
        TextCase{"PictureSkipped", R"({\rtf1 a{\pict\pngblip 89504e47}b})", QStringLiteral("ab")},
        TextCase{"FieldResultKept", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})",
                 QStringLiteral("link")},
        TextCase{"BinaryDataSkipped", "{\\rtf1 a{\\*\\obj\\bin5 }{\\}b}c}", QStringLiteral("ac")},
        TextCase{"BinaryInTextSkipped", "{\\rtf1 a\\bin3 {{{b}", QStringLiteral("ab")},
        TextCase{"BinaryPastEnd", "{\\rtf1 a\\bin999999999 xyz}", QStringLiteral("a")},
        TextCase{"MissingClosingBraces", R"({\rtf1 a{\b b{\i c)", QStringLiteral("abc")},
        TextCase{"ExtraClosingBraceEndsDocument", R"({\rtf1 a}}b{c})", QStringLiteral("a")},
        TextCase{"TruncatedHexEscape", R"({\rtf1 a\'4)", QStringLiteral("a4")},
        TextCase{"BadHexEscape", R"({\rtf1 a\'zzb})", QStringLiteral("azzb")},
        TextCase{"LoneBackslashAtEnd", "{\\rtf1 a\\", QStringLiteral("a")},
        TextCase{"HugeParameters", R"({\rtf1\fs99999999999999\f-99999999999\u99999999999?a})",
                 QString(QChar(0xFFFF)) + u'a'},
        TextCase{"ControlBytesInsideRtf", QByteArray("{\\rtf1 a\0b\x01\tc}", 13), QStringLiteral("ab\tc")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReaderTest, CharacterAttributesFollowControlWords) {
    const auto read =
        ReadDocument(R"({\rtf1\deff1{\fonttbl{\f0 Times New Roman;}{\f1 Arial;}{\f2\fmodern Courier New;}})"
                     R"({\colortbl;\red0\green0\blue128;\red255\green0\blue0;})"
                     R"(d\f2\fs22\cf1 n{\b B\b0 x\i I\ul U\ulnone\i0 y}\plain p\cf2\uldb w\ul0 q\cf9 z})");
    struct Expected {
        QChar character;
        QString family;
        double points;
        QColor color;
        bool bold, italic, underline;
    };
    // A default-constructed QColor is invalid, which is how RunFormat marks the automatic colour.
    const QColor navy(0, 0, 128), red(255, 0, 0), automatic;
    const Expected expected[] = {
        {u'd', "Arial", 12, automatic, false, false, false},
        {u'n', "Courier New", 11, navy, false, false, false},
        {u'B', "Courier New", 11, navy, true, false, false},
        {u'x', "Courier New", 11, navy, false, false, false},
        {u'I', "Courier New", 11, navy, false, true, false},
        {u'U', "Courier New", 11, navy, false, true, true},
        {u'y', "Courier New", 11, navy, false, false, false},
        {u'p', "Arial", 12, automatic, false, false, false},
        {u'w', "Arial", 12, red, false, false, true},
        {u'q', "Arial", 12, red, false, false, false},
        {u'z', "Arial", 12, automatic, false, false, false},
    };
    // The loop uses the row index as the document position, so a text mismatch has to stop the
    // test here.
    ASSERT_EQ(DocumentText(*read), QStringLiteral("dnBxIUypwqz"));
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        const RunFormat format = FormatAt(*read, i);
        const Expected& e = expected[i];
        EXPECT_EQ(format.text, QString(e.character));
        EXPECT_EQ(format.family, e.family) << i;
        EXPECT_DOUBLE_EQ(format.points, e.points) << i;
        EXPECT_EQ(format.color, e.color) << i;
        EXPECT_EQ(format.bold, e.bold) << i;
        EXPECT_EQ(format.italic, e.italic) << i;
        EXPECT_EQ(format.underline, e.underline) << i;
    }
}

// A document that replaces the box's contents replaces them only when read
// completely.
struct DamagedCase {
    const char* name;
    QByteArray contents;
};

// Names the case in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class RtfReaderFailureTest : public ::testing::TestWithParam<DamagedCase> {};

// Calls ReadRichText directly because ReadDocument would start from an empty document, and a
// partly replaced one could not be told from an untouched one.
TEST_P(RtfReaderFailureTest, FailsWithLoadErrorAndKeepsTheDocument) {
    QTextDocument document;
    document.setPlainText(QStringLiteral("задание"));
    try {
        ReadRichText(GetParam().contents, document);
        // FAIL records the failure and returns from the test, so a read that wrongly succeeds does
        // not reach the check of the old text below.
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::TextBoxLoadFailed);
        EXPECT_EQ(error.message(), "Failed to Load Stream");
    }
    EXPECT_EQ(DocumentText(document), QStringLiteral("задание"));
}

// Two inputs start as RTF and fail on depth: 100000 open groups after the header, and ten
// megabytes of "{" whose first five bytes are overwritten with "{\rtf" so that the size stays the
// same. The other two are not RTF and hold NUL bytes. Their lengths, 14 and 15, are passed
// explicitly because QByteArray would otherwise stop at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderFailureTest,
    ::testing::Values(
        DamagedCase{"NestingTooDeep", QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "deep"},
        DamagedCase{"TenMegabytesOfOpenGroups", QByteArray(10 * 1024 * 1024, '{').replace(0, 5, "{\\rtf")},
        DamagedCase{"BinaryFile", QByteArray("MZ\x90\0\x03\0\0\0binary", 14)},
        DamagedCase{"TextWithNul", QByteArray("text\0with a NUL", 15)}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets the lower bound for a nesting limit: 1501 groups, the outer one included, must be read,
// while NestingTooDeep demands an error for 100000 more. A changed limit has to stay between the
// two.
TEST(RtfReaderTest, DeepButReasonableNestingIsRead) {
    const QByteArray rtf = "{\\rtf1 " + QByteArray(1500, '{') + "deep" + QByteArray(1500, '}') + "}";
    EXPECT_EQ(DocumentText(*ReadDocument(rtf)), QStringLiteral("deep"));
}

TEST(RtfReaderTest, TenMegabytesOfTextAndEscapesAreRead) {
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251 ";
    QByteArray paragraph;
    for (int i = 0; i < 20; ++i) {
        paragraph += "\\u1055\\'cf\\'e0\\'f0 text {\\b bold}{\\*\\x y} \\'e0\\'e1\\'e2 ";
    }
    paragraph += "\\par\n";
    // The outer group is never closed, so the reader also has to accept a missing brace at this
    // size.
    while (rtf.size() < 10 * 1024 * 1024) {
        rtf += paragraph;
    }
    const auto read = ReadDocument(rtf);
    // One repetition is 55 bytes and a paragraph 20 * 55 + 5 = 1105, so ten megabytes hold about
    // 9490 paragraphs. The bound of 9000 leaves room for small edits to the paragraph, but a much
    // longer one would need a lower bound.
    EXPECT_GT(read->blockCount(), 9000);
    EXPECT_TRUE(DocumentText(*read).startsWith(QStringLiteral("Пар text bold абв Пар text bold абв ")));
}

struct PlainCase {
    const char* name;
    QByteArray contents;
    QString text;
};

// Names the case in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const PlainCase& c, std::ostream* os) {
    *os << c.name;
}

class PlainTextFallbackTest : public ::testing::TestWithParam<PlainCase> {};

// Contents that do not begin as RTF are no error: they become the document's text, unless they
// hold NUL bytes as in the failure cases above.
TEST_P(PlainTextFallbackTest, ReadsContentsAsText) {
    EXPECT_EQ(DocumentText(*ReadDocument(GetParam().contents)), GetParam().text);
}

// The cases fix how the encoding is chosen. A byte order mark decides and is dropped: after FF FE
// the pair 16 04 is U+0416. Without a mark UTF-8 is tried, and bytes such as C7 E0, which are not
// valid UTF-8, are read as code page 1251. CR LF, CR and LF each make one paragraph break. The RTF
// signature is case-sensitive, so "{\RTF1" stays visible text.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainTextFallbackTest,
    ::testing::Values(
        PlainCase{"Utf8", QStringLiteral("Задание\r\nвторая\rтретья\n").toUtf8(),
                  QStringLiteral("Задание\nвторая\nтретья\n")},
        PlainCase{"Utf8WithMark", "\xEF\xBB\xBF" + QStringLiteral("ёж").toUtf8(), QStringLiteral("ёж")},
        PlainCase{"Cp1251WhenNotUtf8", "\xc7\xe0\xe4\xe0\xed\xe8\xe5", QStringLiteral("Задание")},
        PlainCase{"Utf16WithMark", QByteArray("\xFF\xFE\x16\x04\x36\x04", 6), QStringLiteral("Жж")},
        PlainCase{"RtfLookalike", "{\\RTF1 not rtf}", QStringLiteral("{\\RTF1 not rtf}")},
        PlainCase{"Empty", QByteArray(), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace packetsim::test
