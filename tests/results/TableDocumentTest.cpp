// A table's document of its own: its text reads back through our RTF reader,
// Cyrillic and RTF's special characters included, the table is set in
// "Courier New" small enough for its longest line, every picture is the PNG
// given, at the text's width, and a save writes the whole file or nothing.

#include "richtext/TableDocument.h"

#include "RtfTestSupport.h"
#include "support/RtfPictures.h"
#include "text/AppError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

// A PNG of the size, with something drawn, so its bytes are no trivial run.
QByteArray Png(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(color);
        painter.drawLine(0, 0, width - 1, height - 1);
        painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, QStringLiteral("Ёж"));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

TableDocument Sample() {
    TableDocument document;
    document.heading = QStringLiteral("Серия прогонов: 20 прогонов в точке; варьируется: Ёмкость P; seed 7");
    document.tableLines = {
        QStringLiteral("Серия прогонов: 20 в точке, seed 7"),
        QStringLiteral("  [1] Ёмкость P = 1, прогонов 20"),
        QString(),
        QStringLiteral("                         [1]        [2]    [2]−[1]"),
        QStringLiteral("вероятность, %    12,3 ± 1,1  4,0 ± 0,5  −8,3 ± 0,9"),
        QStringLiteral("{скобки} \\ и — «кавычки»"),
    };
    document.pictures = {{Png(300, 200, Qt::red), QStringLiteral("Рисунок 1. Очередь A — средние по точкам")},
                         {Png(120, 90, Qt::blue), QStringLiteral("Рисунок 2. t6: среднее")}};
    return document;
}

TEST(TableDocumentTest, TextReadsBackWithTheTableInCourierAndThePicturesAsGiven) {
    const TableDocument sample = Sample();
    const QByteArray rtf = WriteTableDocument(sample);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
    for (const char c : rtf) {
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit: Cyrillic goes as \\uN";
    }
    const auto read = ReadDocument(rtf);

    // A picture's paragraph holds no text; its caption follows it.
    QStringList expected{sample.heading};
    expected += sample.tableLines;
    for (const DocumentPicture& picture : sample.pictures) {
        expected += QString();
        expected += picture.caption;
    }
    expected += QString(); // the last \par opens an empty paragraph
    EXPECT_EQ(DocumentText(*read), expected.join(u'\n'));

    EXPECT_TRUE(FormatAt(*read, 0).bold);
    EXPECT_EQ(FormatAt(*read, 0).family, QStringLiteral("Arial"));
    const int table = static_cast<int>(sample.heading.size()) + 1;
    EXPECT_EQ(FormatAt(*read, table).family, QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(FormatAt(*read, table).points, 10);
    EXPECT_TRUE(FormatAt(*read, read->characterCount() - 3).italic) << "the caption";

    const std::vector<RtfPicture> pictures = RtfPictures(rtf);
    ASSERT_EQ(pictures.size(), sample.pictures.size());
    const QSize sizes[] = {{300, 200}, {120, 90}};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pictures[i].format, "pngblip");
        EXPECT_EQ(pictures[i].data, sample.pictures[i].png);
        EXPECT_EQ(pictures[i].picw, sizes[i].width());
        EXPECT_EQ(pictures[i].pich, sizes[i].height());
        // The text's width on A4 with 2 cm margins, the picture's proportions kept.
        EXPECT_EQ(pictures[i].picwgoal, 11906 - 2 * 1134);
        EXPECT_EQ(pictures[i].pichgoal, pictures[i].picwgoal * sizes[i].height() / sizes[i].width());
    }
}

// The table's size follows its longest line: a character of "Courier New" is
// 0.6 of the size wide, and the text is 9638 twips wide.
struct TableWidthCase {
    const char* name;
    int longest;
    double points;
};

[[maybe_unused]] void PrintTo(const TableWidthCase& c, std::ostream* os) {
    *os << c.name;
}

class TableWidthTest : public ::testing::TestWithParam<TableWidthCase> {};

TEST_P(TableWidthTest, TableFontFitsTheLongestLine) {
    TableDocument document;
    document.heading = QStringLiteral("Итоги");
    document.tableLines = {QStringLiteral("короткая"), QString(GetParam().longest, u'ж'),
                           QStringLiteral("x")};
    const auto read = ReadDocument(WriteTableDocument(document));
    for (const int line : {1, 2, 3}) {
        const QTextBlock block = read->findBlockByNumber(line);
        ASSERT_EQ(block.text(), document.tableLines[line - 1]);
        EXPECT_DOUBLE_EQ(FormatAt(*read, block.position()).points, GetParam().points) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, TableWidthTest,
    ::testing::Values(TableWidthCase{"Short", 40, 10}, TableWidthCase{"Fits10pt", 80, 10},
                      TableWidthCase{"Needs9HalfPt", 81, 9.5}, TableWidthCase{"Needs8pt", 100, 8},
                      TableWidthCase{"Smallest", 134, 6}, TableWidthCase{"Beyond", 300, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableDocumentTest, SaveReplacesTheFileWholeOrLeavesItAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("серия.rtf"));
    WriteBytes(path, "old");

    TableDocument bad = Sample();
    bad.pictures[1].png = Png(10, 10, Qt::black).replace(1, 3, "JPG"); // no PNG's signature
    try {
        SaveTableDocument(bad, path);
        ADD_FAILURE() << "saved a picture that is no PNG";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::BitmapRejected);
    }
    EXPECT_EQ(ReadBytes(path), "old");

    SaveTableDocument(Sample(), path);
    EXPECT_EQ(ReadBytes(path), WriteTableDocument(Sample()));
    EXPECT_EQ(EntriesOf(dir.path()), QStringList{QStringLiteral("серия.rtf")}) << "no scrap left";

    const QString missing = dir.filePath(QStringLiteral("нет/серия.rtf"));
    try {
        SaveTableDocument(Sample(), missing);
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FileNotCreated);
        EXPECT_TRUE(error.message().contains(missing)) << error.message().toStdString();
    }
}

} // namespace
} // namespace packetsim::test
