// A variant's file: written and read back whole, readable without the
// secret, its check code failing for an edited file, and the files a
// student's program must refuse.
#include "course/VariantFile.h"

#include "PrintQString.h"
#include "course/CourseVariants.h"
#include "text/AppError.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

const CourseSecret
    Secret(QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"));

Variant SomeVariant() {
    const Student student{QStringLiteral("ИВТ-21/07"), QStringLiteral("Петрова Анна = «Аня»"),
                          QStringLiteral("ИВТ-21"), 8};
    Variant variant = DrawVariant(DefaultVariantTemplate(), Secret, student, 3);
    variant.parameters.failures = false;
    return variant;
}

TEST(VariantFile, ReadsBackWhatWasWritten) {
    const Variant written = SomeVariant();
    const QByteArray file = WriteVariantFile(written, Secret);
    const Variant read = ReadVariantFile(file);
    EXPECT_EQ(read.assignment, written.assignment);
    EXPECT_EQ(read.student.id, written.student.id);
    EXPECT_EQ(read.student.name, written.student.name);
    EXPECT_EQ(read.student.group, written.student.group);
    EXPECT_EQ(read.student.line, 0);
    EXPECT_EQ(read.parameters.texts, written.parameters.texts);
    EXPECT_EQ(read.parameters.failures, false);
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.attempt, 3u);
    ASSERT_EQ(read.tasks.size(), written.tasks.size());
    for (std::size_t k = 0; k < read.tasks.size(); ++k) {
        EXPECT_EQ(read.tasks[k].task, written.tasks[k].task);
        EXPECT_EQ(read.tasks[k].parameter, written.tasks[k].parameter);
        EXPECT_EQ(read.tasks[k].values, written.tasks[k].values);
    }
    EXPECT_TRUE(VariantCheckHolds(file, Secret));
    // Written again from what was read, the same bytes.
    EXPECT_EQ(WriteVariantFile(read, Secret), file);
}

TEST(VariantFile, LooksAsDocumented) {
    const QString text = QString::fromUtf8(WriteVariantFile(SomeVariant(), Secret));
    const QStringList lines = text.split(u'\n');
    EXPECT_EQ(lines[0], QStringLiteral("packetsim variant 1"));
    EXPECT_EQ(lines[1], QStringLiteral("assignment = Zadanie2"));
    EXPECT_EQ(lines[2], QStringLiteral("id = ИВТ-21/07"));
    EXPECT_EQ(lines[17], QStringLiteral("failures = off"));
    EXPECT_EQ(lines[18], QStringLiteral("task 2 = capacityP: 5; 10; 15; 20; 25"));
    EXPECT_EQ(lines[20], QStringLiteral("task 4 = failures: on; off"));
    EXPECT_EQ(lines[21], QStringLiteral("task 5 = runs: 10; 50; 200"));
    EXPECT_TRUE(lines[22].startsWith(QStringLiteral("check = ")));
    EXPECT_EQ(lines[23], QString());
    EXPECT_EQ(lines.size(), 24);
}

// The first pinned variant of CourseVariantsTest, under a secret of 32 's':
// its file byte for byte, the check code as Python's hmac module computes it
// (HMAC-SHA-256 of the lines, keyed by HMAC-SHA-256(secret, "packetsim
// variant check key")).
TEST(VariantFile, IsPinnedByteForByte) {
    Variant variant;
    variant.assignment = QStringLiteral("Zadanie2");
    variant.student = {QStringLiteral("1001"), QStringLiteral("Иванов Иван"), QStringLiteral("ИВТ-21"), 2};
    variant.parameters = ModelParameters::defaults();
    const std::array<const char*, 6> values = {"0.15", "15", "17", "17", "16", "14"};
    for (std::size_t k = 0; k < values.size(); ++k) {
        variant.parameters.texts[k] = QString::fromLatin1(values[k]);
    }
    variant.seed = 8169449841195073u;
    variant.tasks = DefaultVariantTemplate().tasks;
    const QByteArray expected =
        QStringLiteral("packetsim variant 1\n"
                       "assignment = Zadanie2\n"
                       "id = 1001\n"
                       "name = Иванов Иван\n"
                       "group = ИВТ-21\n"
                       "seed = 8169449841195073\n"
                       "attempt = 0\n"
                       "lambda1 = 0.15\n"
                       "t2 = 15\n"
                       "t3 = 17\n"
                       "t4 = 17\n"
                       "t5 = 16\n"
                       "t6 = 14\n"
                       "capacityA = 20\n"
                       "capacityB = 25\n"
                       "capacityP = 20\n"
                       "packets = 200\n"
                       "failures = on\n"
                       "task 2 = capacityP: 5; 10; 15; 20; 25\n"
                       "task 3 = lambda1: 0.16; 0.12; 0.1; 0.08; 0.06\n"
                       "task 4 = failures: on; off\n"
                       "task 5 = runs: 10; 50; 200\n"
                       "check = 2833d6280a35fbe5b8e70040bf8ef65b07261651fde339f2e3dafb1a784e3d6a\n")
            .toUtf8();
    EXPECT_EQ(WriteVariantFile(variant, CourseSecret(QByteArray(32, 's'))), expected);
}

TEST(VariantFile, HoldsNoTraceOfTheSecret) {
    const QByteArray file = WriteVariantFile(SomeVariant(), Secret);
    EXPECT_FALSE(file.contains(Secret.bytes()));
    EXPECT_FALSE(file.contains(Secret.bytes().toHex()));
    EXPECT_FALSE(file.contains(Secret.bytes().toHex().left(16)));
}

TEST(VariantFile, CheckCodeFailsForAnEditedFileAndAnotherSecret) {
    const QByteArray file = WriteVariantFile(SomeVariant(), Secret);
    EXPECT_FALSE(VariantCheckHolds(file, CourseSecret(QByteArray(32, 'k'))));
    const QString t2 = QStringLiteral("t2 = ") + SomeVariant().parameters.texts[1] + u'\n';
    QByteArray edited = file;
    edited.replace(t2.toUtf8(), "t2 = 99\n");
    ASSERT_NE(edited, file);
    EXPECT_EQ(ReadVariantFile(edited).parameters.texts[1],
              QStringLiteral("99")); // the student's program still opens it
    EXPECT_FALSE(VariantCheckHolds(edited, Secret));
    QByteArray recoded = file;
    recoded.replace("\n", "\r\n");
    EXPECT_TRUE(VariantCheckHolds("\xEF\xBB\xBF" + recoded, Secret)); // Notepad's BOM and line ends
    // An editor that strips blanks at the ends of lines: the empty group's "group = " becomes "group =".
    Variant ungrouped = SomeVariant();
    ungrouped.student.group.clear();
    QByteArray stripped = WriteVariantFile(ungrouped, Secret);
    ASSERT_TRUE(stripped.contains("group = \n"));
    stripped.replace("group = \n", "group =\n").replace("t2 = ", "t2 =  ");
    EXPECT_TRUE(VariantCheckHolds(stripped, Secret));
    EXPECT_EQ(ReadVariantFile(stripped).parameters.texts, ungrouped.parameters.texts);
}

struct RefusedCase {
    const char* name;
    std::function<QByteArray(QByteArray)> damage;
    const char* message;
};

class RefusedVariantTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedVariantTest, NamesTheLineAndWhatIsWrong) {
    const QByteArray file = GetParam().damage(WriteVariantFile(SomeVariant(), Secret));
    try {
        ReadVariantFile(file);
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::VariantRejected);
        EXPECT_EQ(error.message(), QString::fromUtf8(GetParam().message));
    }
    EXPECT_THROW(VariantCheckHolds(file, Secret), AppError);
}

QByteArray Replace(QByteArray file, const char* from, const char* to) {
    const qsizetype at = file.indexOf(from);
    return at < 0 ? "(not found)" : file.replace(at, qstrlen(from), to);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedVariantTest,
    ::testing::Values(
        RefusedCase{"OtherVersion", [](QByteArray f) { return Replace(f, "variant 1", "variant 2"); },
                    "Файл варианта, строка 1: версия 2 этой программе неизвестна; она читает версию 1."},
        RefusedCase{"NoVariant", [](QByteArray) { return QByteArray("{\\rtf1 hello}"); },
                    "Файл варианта, строка 1: это не файл варианта: первая строка не «packetsim variant 1»."},
        RefusedCase{"UnknownKey", [](QByteArray f) { return Replace(f, "attempt =", "attempts ="); },
                    "Файл варианта, строка 7: ключ «attempts» этой программе неизвестен."},
        RefusedCase{"KeyTwice", [](QByteArray f) { return Replace(f, "t3 =", "t2 ="); },
                    "Файл варианта, строка 10: «t2» уже было в строке 9."},
        RefusedCase{"MissingKey", [](QByteArray f) { return Replace(f, "packets = 200\n", ""); },
                    "Файл варианта, строка 22: нет строки «packets = …»."},
        RefusedCase{"NoCheck", [](QByteArray f) { return f.left(f.indexOf("check")); },
                    "Файл варианта, строка 22: нет кода проверки «check = …» в конце."},
        RefusedCase{"ShortCheck", [](QByteArray f) { return f.left(f.size() - 2) + "\n"; },
                    "Файл варианта, строка 23: код проверки — 64 шестнадцатеричные цифры."},
        RefusedCase{"AfterCheck", [](QByteArray f) { return f + "t2 = 1\n"; },
                    "Файл варианта, строка 24: после кода проверки ничего быть не должно."},
        RefusedCase{"NotANumber", [](QByteArray f) { return Replace(f, "packets = 200", "packets = 2e2"); },
                    "Файл варианта, строка 17: «packets» — не целое число от 0 до 2147483647."},
        RefusedCase{"BeyondACount",
                    [](QByteArray f) { return Replace(f, "packets = 200", "packets = 2147483648"); },
                    "Файл варианта, строка 17: «packets» — не целое число от 0 до 2147483647."},
        RefusedCase{"CommaInAFraction",
                    [](QByteArray f) { return Replace(f, "lambda1 = 0.", "lambda1 = 0,"); },
                    "Файл варианта, строка 8: «lambda1» — не десятичное число с точкой."},
        RefusedCase{"SeedTooLarge", [](QByteArray f) { return Replace(f, "seed = ", "seed = 9"); },
                    "Файл варианта, строка 6: «seed» — не целое число от 0 до 9007199254740991."},
        RefusedCase{"FailuresWord",
                    [](QByteArray f) { return Replace(f, "failures = off", "failures = no"); },
                    "Файл варианта, строка 18: «failures» — on или off."},
        RefusedCase{"TaskParameter", [](QByteArray f) { return Replace(f, "= capacityP:", "= capacity:"); },
                    "Файл варианта, строка 19: «capacity» — не параметр."},
        RefusedCase{"TaskValue", [](QByteArray f) { return Replace(f, "5; 10;", "5; x;"); },
                    "Файл варианта, строка 19: «capacityP» — не целое число от 0 до 2147483647."},
        RefusedCase{"NoRuns", [](QByteArray f) { return Replace(f, "runs: 10", "runs: 0"); },
                    "Файл варианта, строка 22: число прогонов 0."},
        RefusedCase{"EmptyId", [](QByteArray f) { return Replace(f, "id = ИВТ-21/07", "id = "); },
                    "Файл варианта, строка 3: «id» пусто."},
        RefusedCase{"ControlInName", [](QByteArray f) { return Replace(f, "Анна", "\x1b[2J"); },
                    "Файл варианта, строка 4: в «name» недопустимый знак."},
        RefusedCase{"NoKeyValue", [](QByteArray f) { return Replace(f, "t6 = ", "t6: "); },
                    "Файл варианта, строка 13: нужно «ключ = значение»."},
        RefusedCase{"NotUtf8", [](QByteArray f) { return Replace(f, "Анна", "\xc0\xed\xed\xe0"); },
                    "Файл варианта не в UTF-8: это не вариант."},
        RefusedCase{"TooLarge", [](QByteArray f) { return f + QByteArray(MaxVariantFileBytes, '\n'); },
                    "Файл варианта больше 64 КиБ: это не вариант."},
        RefusedCase{"TooManyLines",
                    [](QByteArray f) { return QByteArray(f).insert(20, QByteArray(200, '\n')); },
                    "Файл варианта, строка 101: строк больше 100: это не вариант."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace packetsim::test
