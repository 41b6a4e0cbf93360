// The course's documents: a student's assignment sheet holds their name and
// every number they must type, and reads back with the program's RTF reader
// and with LibreOffice; the teacher's key from the variants command is the
// same byte for byte on one thread and on three, has a row per student, task,
// point and figure, and opens in LibreOffice with its references.

#include "batch/AssignmentSheet.h"
#include "batch/AssignmentText.h"
#include "batch/KeyDocument.h"
#include "course/KeyReferences.h"
#include "richtext/DocumentText.h"
#include "richtext/RtfReader.h"
#include "support/GuiEnvironment.h"
#include "support/StudentVariant.h"
#include "text/AppError.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace packetsim::test {
namespace {

[[maybe_unused]] testing::Environment* const guiEnvironment =
    testing::AddGlobalTestEnvironment(new GuiEnvironment("batch_tests"));

Variant StudentVariant() {
    Variant variant = SokolovaVariant(8);
    variant.parameters.texts[0] = QStringLiteral("0.14");
    variant.parameters.texts[1] = QStringLiteral("19");
    variant.parameters.texts[5] = QStringLiteral("13");
    variant.parameters.texts[8] = QStringLiteral("15");
    variant.seed = 4015279021370121;
    variant.tasks = DefaultVariantTemplate().tasks;
    return variant;
}

QString Plain(const QByteArray& rtf) {
    QTextDocument document;
    ReadRtf(rtf, document);
    return DocumentPlainText(document); // a table's row on a line, its cells apart by tabs
}

// The text after `caption` up to the line's end, blanks and tabs trimmed:
// the cells after it in a table's row.
QString After(const QString& text, const QString& caption) {
    const qsizetype at = text.indexOf(caption);
    if (at < 0) {
        return QStringLiteral("<no %1>").arg(caption);
    }
    const qsizetype start = at + caption.size();
    return text.mid(start, text.indexOf(u'\n', start) - start).trimmed();
}

TEST(AssignmentSheet, HoldsTheStudentAndEveryNumberToTypeThenTheAssignment) {
    const Variant variant = StudentVariant();
    const QString text = Plain(WriteAssignmentSheet(variant, AssignmentRtfText()));
    EXPECT_TRUE(text.contains(QStringLiteral("Вариант: Соколова Анна"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Группа: ИВТ-21. Номер: 2021007.")));
    // Each field's row: the caption, then the value with a decimal comma.
    for (std::size_t parameter = 0; parameter < ParameterCount; ++parameter) {
        QString value = variant.parameters.texts[parameter];
        EXPECT_EQ(After(text, ParameterCaption(parameter) + u'\t').section(u'\t', 0, 0),
                  value.replace(u'.', u','))
            << parameter;
    }
    EXPECT_EQ(After(text, QStringLiteral("Возможны сбои\t")).section(u'\t', 0, 0),
              QStringLiteral("да (флажок стоит)"));
    // Each task's row: its parameter, values and runs a point.
    EXPECT_EQ(After(text, QStringLiteral("2\tЁмкость P\t")), QStringLiteral("5, 10, 15, 20, 25\t20"));
    EXPECT_EQ(After(text, QStringLiteral("3\tLambda1\t")), QStringLiteral("0,16; 0,12; 0,1; 0,08; 0,06\t20"));
    EXPECT_EQ(After(text, QStringLiteral("4\tСбои\t")), QStringLiteral("есть, нет\t20, затем 200"));
    EXPECT_EQ(After(text, QStringLiteral("5\tЁмкость P (одно значение)\t")),
              QStringLiteral("15\t10, 50, 200"));
    // The assignment follows, whole.
    const QString assignment = Plain(AssignmentRtfText().toByteArray());
    EXPECT_TRUE(text.endsWith(assignment.trimmed()) || text.contains(assignment.trimmed()));
    EXPECT_GT(text.indexOf(QStringLiteral("Лабораторная работа")),
              text.indexOf(QStringLiteral("Серии заданий")));
}

TEST(AssignmentSheet, RefusesAnAssignmentThatIsNotRtf) {
    try {
        WriteAssignmentSheet(StudentVariant(), "Задание: plain text");
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::TextBoxLoadFailed);
    }
}

struct Reference {
    double mean, low, high;
    const char* text;
};

class ReferenceTexts : public testing::TestWithParam<Reference> {};

TEST_P(ReferenceTexts, ShowTheIntervalsHalfWidthToTwoDigits) {
    EXPECT_EQ(ReferenceText(GetParam().mean, GetParam().low, GetParam().high).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, ReferenceTexts,
                         testing::Values(Reference{12.534, 12.311, 12.757, "12,53 [12,31; 12,76]"},
                                         Reference{2639.2, 2615.1, 2663.4, "2639 [2615; 2663]"},
                                         Reference{0.7343, 0.6716, 0.7971, "0,734 [0,672; 0,797]"},
                                         Reference{0, 0, 0, "0,00 [0,00; 0,00]"},
                                         Reference{0.0033, -1e-9, 0.0066, "0,0033 [0,0000; 0,0066]"},
                                         Reference{-0.5, -0.75, -0.25, "-0,50 [-0,75; -0,25]"},
                                         Reference{1e-9, 0, 2e-9, "0,000000 [0,000000; 0,000000]"}));

struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Finished Program(const QString& program, const QStringList& arguments, int seconds = 300) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(seconds * 1000)) << program.toStdString();
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The document's text as LibreOffice reads it, or an empty text when it cannot.
QString LibreOfficeText(const QString& file, const QTemporaryDir& root) {
    const Finished finished =
        Program(QStringLiteral("soffice"),
                {QStringLiteral("-env:UserInstallation=file://") + root.filePath("office"), "--headless",
                 "--convert-to", "txt:Text (encoded):UTF8", "--outdir", root.filePath("text"), file},
                180);
    EXPECT_EQ(finished.exitCode, 0) << finished.err.toStdString();
    const QString name = QFileInfo(file).completeBaseName() + QStringLiteral(".txt");
    return QString::fromUtf8(ReadBytes(root.filePath("text/") + name));
}

class VariantsKey : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        WriteBytes(root_.filePath("roster.csv"), "ID;ФИО;Группа\n2021001;Иванов Иван;ИВТ-21\n"
                                                 "2021002;Петрова Мария;ИВТ-22\n");
        WriteBytes(root_.filePath("course.key"),
                   "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
    }
    Finished variants(const char* out, const QStringList& more) {
        return Program(QStringLiteral(PACKETSIM_BATCH_PROGRAM),
                       QStringList{"variants", "--roster", root_.filePath("roster.csv"), "--secret-file",
                                   root_.filePath("course.key"), "--out", root_.filePath(out)} +
                           more);
    }
    QTemporaryDir root_;
};

TEST_F(VariantsKey, IsTheSameOnOneThreadAndOnThreeWithARowPerStudentTaskPointAndFigure) {
    const Finished one = variants("one", {"--key-runs", "40", "--jobs", "1"});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    const Finished three = variants("three", {"--key-runs", "40", "--jobs", "3"});
    ASSERT_EQ(three.exitCode, 0) << three.err.toStdString();
    EXPECT_TRUE(one.out.contains("and the key (key.csv, key.rtf) at 40 runs a point"))
        << one.out.toStdString();
    EXPECT_TRUE(one.err.contains("key: 2 of 2 students")) << one.err.toStdString();
    EXPECT_TRUE(three.err.contains("on 3 threads")) << three.err.toStdString();

    const QByteArray csv = ReadBytes(root_.filePath("one/key.csv"));
    EXPECT_EQ(csv, ReadBytes(root_.filePath("three/key.csv")));
    EXPECT_EQ(ReadBytes(root_.filePath("one/key.rtf")), ReadBytes(root_.filePath("three/key.rtf")));
    const QList<QByteArray> lines = csv.trimmed().split('\n');
    // Each student: 5 values of P by 3 figures, 5 of Lambda1, failures on and off by 3, 3 numbers of runs.
    ASSERT_EQ(lines.size(), 1 + 2 * (15 + 5 + 6 + 3));
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QList<QByteArray> cells = lines[k].split(',');
        ASSERT_EQ(cells.size(), 12) << lines[k].toStdString();
        EXPECT_EQ(cells[0], k <= 29 ? "2021001" : "2021002");
        EXPECT_EQ(cells[7], "40");
    }
}

TEST_F(VariantsKey, WritesNoneForNoRunsAndOpensInLibreOfficeWithItsReferences) {
    const Finished none = variants("none", {"--key-runs", "0"});
    ASSERT_EQ(none.exitCode, 0) << none.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(root_.filePath("none/key.csv")));
    EXPECT_FALSE(QFileInfo::exists(root_.filePath("none/key.rtf")));
    EXPECT_TRUE(QFileInfo::exists(root_.filePath("none/2021002.sheet.rtf")));

    const Finished key = variants("key", {"--key-runs", "30", "--jobs", "2"});
    ASSERT_EQ(key.exitCode, 0) << key.err.toStdString();
    const QString text = LibreOfficeText(root_.filePath("key/key.rtf"), root_);
    EXPECT_TRUE(text.contains(QStringLiteral("Ключ к заданию Zadanie2"))) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Петрова Мария, ИВТ-22 (2021002)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Задание 4: Сбои")));
    // Every reference of the CSV stands in the document as the teacher reads it.
    const QList<QByteArray> lines = ReadBytes(root_.filePath("key/key.csv")).trimmed().split('\n');
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QList<QByteArray> cells = lines[k].split(',');
        ASSERT_EQ(cells.size(), 12);
        const QString reference =
            ReferenceText(cells[8].toDouble(), cells[9].toDouble(), cells[10].toDouble());
        EXPECT_TRUE(text.contains(reference)) << reference.toStdString();
    }

    // And a student's sheet, as LibreOffice reads it.
    const QString sheet = LibreOfficeText(root_.filePath("key/2021001.sheet.rtf"), root_);
    EXPECT_TRUE(sheet.contains(QStringLiteral("Вариант: Иванов Иван"))) << sheet.left(300).toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("Группа: ИВТ-21. Номер: 2021001.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("0,16; 0,12; 0,1; 0,08; 0,06")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Лабораторная работа")));
}

} // namespace
} // namespace packetsim::test
