// RTF from other programs: files LibreOffice Writer wrote are read with their
// text and attributes, and unrtf reads our saved report back to its text.

#include "RtfTestSupport.h"
#include "richtext/ReplacingFile.h"
#include "richtext/RtfWriter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

// The first run whose text contains the words.
RunFormat RunWith(const QTextDocument& document, const QString& words) {
    // The words must lie within a single run; text split across two runs is not found. On no match
    // the test is marked as failed and a default run is returned, so the caller's remaining checks
    // still execute.
    for (const RunFormat& run : Runs(document)) {
        if (run.text.contains(words)) {
            return run;
        }
    }
    ADD_FAILURE() << "no run holds " << words.toStdString();
    return {};
}

TEST(RtfForeignFilesTest, LibreOfficeFormattedText) {
    const auto read = ReadDocument(ReadBytes(DataPath("lo_formatted.rtf")));
    EXPECT_EQ(DocumentText(*read), QStringLiteral("Задание: модель системы.\n"
                                                  "Жирный обычный курсив подчёркнутый синий Courier\n"
                                                  "Красный 16\n"
                                                  "Скобки {a} и \\ обратная черта\n"));
    // Each attribute is looked up at its own word. "обычный" follows the bold word directly, so
    // its check shows that bold ends where it should.
    const RunFormat bold = RunWith(*read, QStringLiteral("Жирный"));
    EXPECT_TRUE(bold.bold);
    EXPECT_FALSE(bold.italic);
    EXPECT_TRUE(RunWith(*read, QStringLiteral("курсив")).italic);
    EXPECT_TRUE(RunWith(*read, QStringLiteral("подчёркнутый")).underline);
    EXPECT_FALSE(RunWith(*read, QStringLiteral("обычный")).bold);

    // Searching for both words together also requires that they share one run, and so one font and
    // colour.
    const RunFormat blue = RunWith(*read, QStringLiteral("синий Courier"));
    EXPECT_EQ(blue.family, "Courier New");
    EXPECT_EQ(blue.color, QColor(0, 0, 128));

    const RunFormat red = RunWith(*read, QStringLiteral("Красный 16"));
    EXPECT_EQ(red.family, "Times New Roman");
    // RTF stores sizes in half-points, so a reader that forgot to halve them would report 32 here.
    EXPECT_DOUBLE_EQ(red.points, 16);
    EXPECT_EQ(red.color, QColor(255, 0, 0));
}

TEST(RtfForeignFilesTest, LibreOfficePlainCyrillicWithTabAndEmptyLine) {
    const auto read = ReadDocument(ReadBytes(DataPath("lo_plain_cyrillic.rtf")));
    // The tab must stay a tab, and the empty paragraph must remain as two line breaks in a row.
    // Braces and the backslash are RTF syntax, so they reach the text only if their escapes are
    // undone.
    EXPECT_EQ(DocumentText(*read), QStringLiteral("Первая строка задания\nвторая\tс табуляцией\n\n"
                                                  "после пустой строки: {скобки} \\ черта\n"));
}

TEST(RtfForeignFilesTest, LibreOfficeScriptsBeyondCyrillic) {
    const auto read = ReadDocument(ReadBytes(DataPath("lo_mixed_scripts.rtf")));
    EXPECT_EQ(DocumentText(*read), QStringLiteral("Русский, Ελληνικά, 中文, € № ё — 😀\n"
                                                  "Deutsch: Grüße, Français: déjà vu\n"));
}

// unrtf writes Unicode only in its HTML form, and like HTML it shows runs of
// blanks as one, so the lines are compared with blanks collapsed.
QStringList CollapseBlanks(const QString& text) {
    // Matches runs of ordinary and no-break spaces but not tabs. Being static, the pattern is
    // built once, on the first call.
    static const QRegularExpression blanks(QStringLiteral("[ \\x{00A0}]+"));
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        // Trimming after the replacement also removes the single blank left at either end: "  a
        // b " becomes "a b", and a line of blanks becomes empty.
        line = line.replace(blanks, QStringLiteral(" ")).trimmed();
    }
    // Only empty lines at the end are dropped, including those that just became empty; the ones
    // between lines of text still count in the comparison.
    while (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

TEST(RtfForeignFilesTest, UnrtfReadsOurReportBack) {
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    // A missing tool fails the test instead of skipping it, so the check cannot drop out
    // unnoticed.
    ASSERT_FALSE(unrtf.isEmpty()) << "unrtf is missing: run scripts/install-deps";
    const QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("report.rtf"));
    const auto report = ReportDocument(2);
    // The file must be fully written before the process below starts, since unrtf opens it by
    // path.
    WriteReplacingFile(path, WriteRtf(*report));

    QProcess process;
    process.start(unrtf, {QStringLiteral("--html"), path});
    // The wait gives false if the program could not start or ran longer than 30 seconds. The exit
    // code is valid only once the process has finished.
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QTextDocument html;
    html.setHtml(QString::fromUtf8(process.readAllStandardOutput()));
    // Both sides go through QTextDocument's plain text, so markup is gone and only the words and
    // line breaks are compared.
    EXPECT_EQ(CollapseBlanks(html.toPlainText()), CollapseBlanks(report->toPlainText()));
}

} // namespace
} // namespace packetsim::test
