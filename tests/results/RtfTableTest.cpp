// Tables in the report box: written as RTF tables (rows of cells with their
// edges) that word processors show as tables, read back as QTextTable with
// the cells in order and the rows apart, also after LibreOffice has saved
// the file as DOCX and that again as RTF.

#include "RtfTestSupport.h"
#include "richtext/DocumentText.h"
#include "richtext/ReplacingFile.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextTable>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

using Cells = std::vector<QStringList>;

const Cells SeriesCells = {
    {QString(), QStringLiteral("Ёмкость P = 5"), QStringLiteral("Ёмкость P = 10"),
     QStringLiteral("Разность")},
    {QStringLiteral("вероятность подключ резерв., %"), QStringLiteral("13,4 ± 2,2"),
     QStringLiteral("9,1 ± 1,7"), QStringLiteral("-4,3 ± 0,9")},
    {QStringLiteral("средняя длина очередей A"), QStringLiteral("0,52 ± 0,04"), QStringLiteral("0,52 ± 0,04"),
     QStringLiteral("0 ± 0")},
    {QStringLiteral("t4: среднее знач"), QStringLiteral("—"), QStringLiteral("{} \\ скобки"), QString()},
};

// A heading line, the table, a line after it: as «Добавить в отчёт» leaves the box.
std::unique_ptr<QTextDocument> DocumentWithTable(const Cells& cells) {
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat navy;
    navy.setForeground(QColor(0, 0, 128));
    navy.setFontFamilies({QStringLiteral("Courier New")});
    navy.setFontPointSize(11);
    cursor.insertText(QStringLiteral("Серия прогонов: 20 в точке, seed 7"), navy);
    QTextTable* table =
        cursor.insertTable(static_cast<int>(cells.size()), static_cast<int>(cells.front().size()));
    for (std::size_t row = 0; row < cells.size(); ++row) {
        for (qsizetype column = 0; column < cells[row].size(); ++column) {
            table->cellAt(static_cast<int>(row), static_cast<int>(column))
                .firstCursorPosition()
                .insertText(cells[row][column], navy);
        }
    }
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("Параметры серии: seed=7"), navy);
    return document;
}

std::vector<const QTextTable*> TablesOf(const QTextDocument& document) {
    std::vector<const QTextTable*> tables;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
            tables.push_back(table);
        }
    }
    return tables;
}

Cells CellsOf(const QTextTable& table) {
    Cells cells;
    for (int row = 0; row < table.rows(); ++row) {
        QStringList line;
        for (int column = 0; column < table.columns(); ++column) {
            QTextCursor cursor = table.cellAt(row, column).firstCursorPosition();
            cursor.setPosition(table.cellAt(row, column).lastCursorPosition().position(),
                               QTextCursor::KeepAnchor);
            line.append(cursor.selectedText());
        }
        cells.push_back(line);
    }
    return cells;
}

QString Joined(const Cells& cells) {
    QStringList lines;
    for (const QStringList& row : cells) {
        lines.append(row.join(u'\t'));
    }
    return lines.join(u'\n');
}

TEST(RtfTableTest, ATableIsWrittenAsRowsOfCellsAndReadBackAsOne) {
    const auto document = DocumentWithTable(SeriesCells);
    const QByteArray rtf = WriteRtf(*document);
    // One row definition and row end a row, each cell's edge and end.
    EXPECT_EQ(rtf.count("\\trowd"), 4);
    EXPECT_EQ(rtf.count("\\row"), 4);
    EXPECT_EQ(rtf.count("\\cellx"), 16);
    EXPECT_EQ(rtf.count("\\intbl"), 16);
    EXPECT_EQ(rtf.count("\\cell\n"), 16);

    QTextDocument read;
    ReadRtf(rtf, read);
    const auto tables = TablesOf(read);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(CellsOf(*tables[0]), SeriesCells);
    EXPECT_EQ(DocumentPlainText(read), QStringLiteral("Серия прогонов: 20 в точке, seed 7\n") +
                                           Joined(SeriesCells) + QStringLiteral("\nПараметры серии: seed=7"));
    // The cells keep the report's face.
    const QTextCharFormat format = tables[0]->cellAt(1, 1).firstCursorPosition().charFormat();
    EXPECT_EQ(format.foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    // Nothing is added or lost on the way: written again, the same bytes.
    EXPECT_EQ(WriteRtf(read), rtf);
}

// A table wider than the page: the report file makes its characters smaller
// (not below 7 pt) and its columns fit the page; the box's own copy keeps them.
TEST(RtfTableTest, AWideTableFitsThePageOfTheReportFile) {
    Cells wide{{QString()}, {QStringLiteral("вероятность подключ резерв., %")}};
    for (int point = 0; point < 6; ++point) {
        wide[0].append(QStringLiteral("Ёмкость P = %1").arg(5 * point + 5));
        wide[1].append(QStringLiteral("13,4 ± 2,2"));
    }
    const auto document = DocumentWithTable(wide);
    // The size of each cell that holds text (the empty corner has the document's own).
    const QRegularExpression cellSize(
        QStringLiteral("\\\\intbl \\\\plain\\\\lang1049\\\\f\\d+\\\\fs(\\d+)\\\\cf\\d+ (?!\\\\cell)"));
    const QRegularExpression edge(QStringLiteral("\\\\cellx(\\d+)"));
    const auto sizes = [&](const QByteArray& rtf) {
        std::vector<int> found;
        for (const auto& match : cellSize.globalMatch(QString::fromLatin1(rtf))) {
            found.push_back(match.captured(1).toInt());
        }
        return found;
    };
    const auto lastEdge = [&](const QByteArray& rtf) {
        int last = 0;
        for (const auto& match : edge.globalMatch(QString::fromLatin1(rtf))) {
            last = match.captured(1).toInt();
        }
        return last;
    };
    const QByteArray asIs = WriteRtf(*document);
    const QByteArray fitted = WriteRtf(*document, RtfTables::FitThePage);
    ASSERT_FALSE(sizes(asIs).empty()) << asIs.toStdString();
    for (const int size : sizes(asIs)) {
        EXPECT_EQ(size, 22);
    }
    ASSERT_EQ(sizes(fitted).size(), sizes(asIs).size());
    for (const int size : sizes(fitted)) {
        EXPECT_LT(size, 22);
        EXPECT_GE(size, 14);
    }
    EXPECT_LE(lastEdge(fitted), 9638);
    // The numbers keep a line each: a column is as wide as its head («Ёмкость P = 30», the
    // longest cell) at the size written, 6 twips a half-point a character and the cell's margins;
    // the wording wraps instead.
    std::vector<int> edges{0};
    for (const auto& match : edge.globalMatch(QString::fromLatin1(fitted))) {
        edges.push_back(match.captured(1).toInt());
    }
    const int size = sizes(fitted).back();
    for (std::size_t column = 2; column <= 7; ++column) {
        const auto characters = static_cast<int>(wide[0][static_cast<qsizetype>(column - 1)].size());
        EXPECT_GE(edges[column] - edges[column - 1], characters * 6 * size + 216) << column;
    }
    // Still the same cells.
    QTextDocument read;
    ReadRtf(fitted, read);
    ASSERT_EQ(TablesOf(read).size(), 1u);
    EXPECT_EQ(CellsOf(*TablesOf(read)[0]), wide);
}

// Two tables a line apart stay two; rows that follow each other stay one table.
TEST(RtfTableTest, TablesApartStayApart) {
    auto document = DocumentWithTable({{QStringLiteral("a"), QStringLiteral("b")}});
    QTextCursor cursor(document.get());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    QTextTable* second = cursor.insertTable(2, 3);
    second->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("в"));
    const QByteArray rtf = WriteRtf(*document);
    QTextDocument read;
    ReadRtf(rtf, read);
    const auto tables = TablesOf(read);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(CellsOf(*tables[0]), (Cells{{QStringLiteral("a"), QStringLiteral("b")}}));
    EXPECT_EQ(CellsOf(*tables[1]),
              (Cells{{QString(), QString(), QString()}, {QString(), QString(), QStringLiteral("в")}}));
    EXPECT_EQ(WriteRtf(read), rtf);
}

// RTF as other programs write it: the row's definition after its cells, in a
// group of its own (Word), a cell of two paragraphs, a row the file never ends.
TEST(RtfTableTest, RowsAsOtherWritersPutThem) {
    struct Case {
        const char* name;
        QByteArray rtf;
        QString text;
    };
    const std::vector<Case> cases = {
        {"definition after the cells",
         "{\\rtf1\\ansi before\\par\\pard\\intbl "
         "{a\\cell}{b\\cell}\\pard\\intbl{\\trowd\\cellx100\\cellx200\\row}"
         "\\pard\\intbl c\\cell d\\cell{\\trowd\\cellx100\\cellx200\\row}\\pard after\\par}",
         QStringLiteral("before\na\tb\nc\td\nafter\n")},
        {"two paragraphs in a cell",
         "{\\rtf1\\trowd\\cellx1\\cellx2\\pard\\intbl one\\par two\\cell x\\cell\\row}",
         QStringLiteral("\none two\tx\n")}, // Qt keeps a paragraph before a table that begins the text
        {"a row not ended", "{\\rtf1 head\\par\\trowd\\cellx1\\intbl a\\cell b",
         QStringLiteral("head\na\tb\n")},
        {"text outside ends the row", "{\\rtf1\\intbl a\\cell b\\cell\\pard tail}",
         QStringLiteral("\na\tb\ntail")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument read;
        ReadRtf(c.rtf, read);
        EXPECT_EQ(DocumentPlainText(read), c.text) << DocumentPlainText(read).toStdString();
        EXPECT_EQ(TablesOf(read).size(), 1u);
    }
}

// A file of more rows than any report: read to the end, the rows past the
// bound as lines, in bounded time.
TEST(RtfTableTest, AHostileFileOfRowsIsReadAsLinesPastTheBound) {
    QByteArray rtf = "{\\rtf1 ";
    for (int row = 0; row < 120'000; ++row) {
        rtf += "\\intbl " + QByteArray::number(row) + "\\cell x\\cell\\row ";
    }
    rtf += "}";
    QTextDocument read;
    ReadRtf(rtf, read);
    const QStringList lines = DocumentPlainText(read).split(u'\n');
    ASSERT_GE(lines.size(), 120'001); // Qt keeps a paragraph before a table that begins the text
    EXPECT_EQ(lines[1], QStringLiteral("0\tx"));
    EXPECT_EQ(lines[120'000], QStringLiteral("119999\tx"));
    EXPECT_EQ(TablesOf(read).size(), 1u);
}

// LibreOffice reads our table as a table: saved as DOCX and that as RTF
// again, the rows and cells come back in order.
TEST(RtfTableTest, LibreOfficeKeepsTheTableThroughDocx) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    ASSERT_FALSE(soffice.isEmpty()) << "LibreOffice is missing: run scripts/install-deps";
    const QTemporaryDir directory;
    const QDir dir(directory.path());
    WriteReplacingFile(dir.filePath(QStringLiteral("table.rtf")), WriteRtf(*DocumentWithTable(SeriesCells)));
    const auto convert = [&](const QString& format, const QString& from, const QString& into) {
        QProcess process;
        // A profile of its own: the user's LibreOffice may be open, and the test leaves nothing behind.
        process.start(soffice, {QStringLiteral("-env:UserInstallation=file://") +
                                    dir.filePath(QStringLiteral("profile")),
                                QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                                QStringLiteral("--outdir"), dir.filePath(into), from});
        return process.waitForFinished(120'000) && process.exitCode() == 0;
    };
    ASSERT_TRUE(
        convert(QStringLiteral("docx"), dir.filePath(QStringLiteral("table.rtf")), QStringLiteral("docx")));
    ASSERT_TRUE(convert(QStringLiteral("rtf"), dir.filePath(QStringLiteral("docx/table.docx")),
                        QStringLiteral("rtf")));
    const QByteArray again = ReadBytes(dir.filePath(QStringLiteral("rtf/table.rtf")));
    EXPECT_TRUE(again.contains("\\trowd"));
    QTextDocument read;
    ReadRtf(again, read);
    const auto tables = TablesOf(read);
    ASSERT_EQ(tables.size(), 1u) << DocumentPlainText(read).toStdString();
    EXPECT_EQ(CellsOf(*tables[0]), SeriesCells);
    EXPECT_TRUE(DocumentPlainText(read).contains(Joined(SeriesCells)));
}

} // namespace
} // namespace packetsim::test
