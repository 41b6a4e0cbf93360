// Documents written by our RTF writer and read back by our reader keep their
// text and character attributes.

#include "RtfTestSupport.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QTextCursor>

#include <gtest/gtest.h>
#include <ostream>

namespace packetsim::test {
namespace {

// The signature is checked separately because the reader takes unrecognised contents as plain
// text; without the check a broken header would only show up as odd text. EXPECT is used since
// ASSERT cannot return from a function that yields a value.
std::unique_ptr<QTextDocument> RoundTrip(const QTextDocument& document) {
    const QByteArray rtf = WriteRtf(document);
    EXPECT_TRUE(LooksLikeRtf(rtf));
    return ReadDocument(rtf);
}

TEST(RtfRoundTripTest, ReportLinesKeepTextColourFontAndSize) {
    const auto report = ReportDocument(2);
    const auto read = RoundTrip(*report);

    EXPECT_EQ(DocumentText(*read), DocumentText(*report));
    ASSERT_EQ(read->blockCount(), report->blockCount());
    // characterCount includes the paragraph separator that ends even an empty document, so the
    // last position is left out.
    for (int position = 0; position < read->characterCount() - 1; ++position) {
        if (read->characterAt(position) == QChar::ParagraphSeparator) {
            continue;
        }
        const RunFormat format = FormatAt(*read, position);
        // ASSERT ends the test at the first wrong character, so one lost attribute does not report
        // a failure for every position after it.
        ASSERT_EQ(format.family, "Courier New") << position;
        ASSERT_DOUBLE_EQ(format.points, 11) << position;
        ASSERT_EQ(format.color, QColor(0, 0, 128)) << position;
        ASSERT_FALSE(format.bold || format.italic || format.underline) << position;
    }
}

// One run per case, written between two plain runs, must come back as it went.
struct StyledRun {
    const char* name;
    QString text;
    QString family;
    double points;
    // An invalid colour means that the run sets no foreground and must come back as automatic.
    QColor color;
    bool bold, italic, underline;
};

// Names the case in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const StyledRun& c, std::ostream* os) {
    *os << c.name;
}

class RtfStyledRunTest : public ::testing::TestWithParam<StyledRun> {};

TEST_P(RtfStyledRunTest, RunSurvivesWriterAndReader) {
    const StyledRun& run = GetParam();
    QTextDocument document;
    // The outer runs set no font of their own, so finding Arial 8 on the first one after reading
    // shows that the writer stored the document's default font.
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 8));
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("до "));
    QTextCharFormat format;
    format.setFontFamilies({run.family});
    format.setFontPointSize(run.points);
    // Setting an invalid colour would still give the run a foreground brush, and the run would no
    // longer be one with the automatic colour.
    if (run.color.isValid()) {
        format.setForeground(run.color);
    }
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    cursor.insertText(run.text, format);
    // The empty format is passed explicitly because insertText without one continues the format
    // before the cursor, and the tail would merge into the styled run.
    cursor.insertText(QStringLiteral(" после"), QTextCharFormat());

    const auto read = RoundTrip(document);
    EXPECT_EQ(DocumentText(*read), DocumentText(document));
    const std::vector<RunFormat> runs = Runs(*read);
    // Exactly three runs means that the middle one came back whole, with no attribute changing
    // inside it. The indexing below also relies on this count.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, QStringLiteral("до "));
    EXPECT_EQ(runs[0].family, "Arial");
    EXPECT_DOUBLE_EQ(runs[0].points, 8);
    EXPECT_EQ(runs[1].text, run.text);
    EXPECT_EQ(runs[1].family, run.family);
    EXPECT_DOUBLE_EQ(runs[1].points, run.points);
    EXPECT_EQ(runs[1].color, run.color);
    EXPECT_EQ(runs[1].bold, run.bold);
    EXPECT_EQ(runs[1].italic, run.italic);
    EXPECT_EQ(runs[1].underline, run.underline);
    EXPECT_EQ(runs[2].text, QStringLiteral(" после"));
    // Catches a colour that leaks out of the styled run into the text after it.
    EXPECT_FALSE(runs[2].color.isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, RtfStyledRunTest,
    ::testing::Values(StyledRun{"Bold", QStringLiteral("Жирный"), QStringLiteral("Arial"), 10, QColor(), true,
                                false, false},
                      StyledRun{"ItalicUnderlinedRed", QStringLiteral("курсив"),
                                QStringLiteral("Times New Roman"), 14.5, QColor(255, 0, 0), false, true,
                                true},
                      StyledRun{"HalfPointSize", QStringLiteral("x"), QStringLiteral("Courier New"), 7.5,
                                QColor(1, 2, 3), false, false, false},
                      StyledRun{"SpecialCharacters", QStringLiteral("{a}\\b\tc d\u2028e"),
                                QStringLiteral("Courier New"), 11, QColor(0, 0, 128), false, false, false},
                      StyledRun{"OutsideCp1251", QStringLiteral("中文 € № ё Ѣ 😀"),
                                QStringLiteral("Noto Sans"), 12, QColor(0, 128, 0), true, true, false},
                      StyledRun{"LeadingBlanks", QStringLiteral("  два пробела"), QStringLiteral("Arial"), 9,
                                QColor(), false, false, true},
                      StyledRun{"CyrillicFontName", QStringLiteral("текст"), QStringLiteral("Шрифт Особый"),
                                12, QColor(), false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfRoundTripTest, EmptyParagraphsAndEmptyDocumentSurvive) {
    QTextDocument empty;
    EXPECT_EQ(RoundTrip(empty)->toPlainText(), QString());

    QTextDocument document;
    // Makes six blocks: an empty one, "один", two empty ones, "два" and a final empty one. The
    // first and last are the easiest to lose, or to double, when paragraph ends are written as
    // \par.
    document.setPlainText(QStringLiteral("\nодин\n\n\nдва\n"));
    const auto read = RoundTrip(document);
    EXPECT_EQ(DocumentText(*read), DocumentText(document));
    EXPECT_EQ(read->blockCount(), document.blockCount());
}

} // namespace
} // namespace packetsim::test
