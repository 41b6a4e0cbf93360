// Rosters as teachers export them, and the rows a roster must refuse, each
// with its line and reason.
#include "course/Roster.h"

#include "PrintQString.h"
#include "text/AppError.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

QByteArray Cp1251(const QString& text);

struct StudentRow {
    QString id, name, group;
    int line;
};

void ExpectStudents(const Roster& roster, const std::vector<StudentRow>& expected) {
    ASSERT_EQ(roster.students.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(roster.students[k].id, expected[k].id) << k;
        EXPECT_EQ(roster.students[k].name, expected[k].name) << k;
        EXPECT_EQ(roster.students[k].group, expected[k].group) << k;
        EXPECT_EQ(roster.students[k].line, expected[k].line) << k;
    }
}

QString RefusalOf(const QByteArray& bytes) {
    try {
        ReadRoster(bytes);
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::RosterRejected);
        return error.message();
    }
    return QStringLiteral("(no error)");
}

TEST(Roster, ExcelInRussianWritesCp1251WithSemicolons) {
    // Excel's "CSV (разделители — запятые)" in a Russian Windows: ';' and Windows-1251, CRLF.
    const QByteArray bytes = Cp1251(QStringLiteral("№;ФИО;Группа\r\n101;Иванов Иван Иванович;ИВТ-21\r\n"
                                                   "102;\"Петрова; Анна\";ИВТ-21\r\n\r\n;;\r\n"));
    ExpectStudents(ReadRoster(bytes),
                   {{"101", QStringLiteral("Иванов Иван Иванович"), QStringLiteral("ИВТ-21"), 2},
                    {"102", QStringLiteral("Петрова; Анна"), QStringLiteral("ИВТ-21"), 3}});
}

TEST(Roster, GoogleSheetsWritesUtf8WithCommasAndQuotes) {
    const QByteArray bytes = QStringLiteral("Group,Name,Student ID\n"
                                            "ИВТ-22,\"Smith, John \"\"Jr\"\"\",s-7\n"
                                            "ИВТ-22, Ким Ли , s-8\n")
                                 .toUtf8();
    ExpectStudents(ReadRoster(bytes),
                   {{"s-7", QStringLiteral("Smith, John \"Jr\""), QStringLiteral("ИВТ-22"), 2},
                    {"s-8", QStringLiteral("Ким Ли"), QStringLiteral("ИВТ-22"), 3}});
}

TEST(Roster, BlankLinesBeforeTheHeaderAndBlanksInsideQuotesCountForNothing) {
    const QByteArray bytes = "\r\n  \r\nid;name;group\r\n\" 1 \";\" Ann Lee \";\"\"\r\n";
    ExpectStudents(ReadRoster(bytes), {{"1", QStringLiteral("Ann Lee"), QString(), 4}});
}

TEST(Roster, ExcelsSepLineNamesTheSeparator) {
    // Commas in the header would make ',' the separator; "sep=;" says otherwise.
    const QByteArray bytes = "sep=;\r\nID;Name;Group;Notes, if any, by date\r\n1;Lee, Ann;G;\r\n";
    ExpectStudents(ReadRoster(bytes), {{"1", QStringLiteral("Lee, Ann"), QStringLiteral("G"), 3}});
}

TEST(Roster, MoodleExportJoinsSurnameAndFirstNameAndIgnoresOtherColumns) {
    // Moodle's participants export: a BOM, name parts apart, e-mail beside them.
    const QByteArray bytes =
        "\xEF\xBB\xBF" + QStringLiteral("Имя,Фамилия,Идентификационный номер,Адрес электронной почты\n"
                                        "Анна,Петрова,5001,a@example.org\n")
                             .toUtf8();
    ExpectStudents(ReadRoster(bytes), {{"5001", QStringLiteral("Петрова Анна"), QString(), 2}});
}

TEST(Roster, WithoutAnIdColumnTheEmailAddressIsTheId) {
    const QByteArray bytes = QStringLiteral("Фамилия;Имя;Адрес электронной почты;Группа\n"
                                            "Ли;Анна;ann@example.org;Г1\n")
                                 .toUtf8();
    ExpectStudents(ReadRoster(bytes),
                   {{"ann@example.org", QStringLiteral("Ли Анна"), QStringLiteral("Г1"), 2}});
    // Beside an id column, the address is just another column.
    const Roster both = ReadRoster("ID,Name,Email\n7,Ann,ann@example.org\n");
    EXPECT_EQ(both.students.at(0).id, QStringLiteral("7"));
}

TEST(Roster, QuotedLineBreakCountsInTheLinesThatFollow) {
    // A field may hold a line break in quotes; the next record's line is then two further on.
    const QByteArray bytes = QStringLiteral("ID;Имя\n1;\"A\nB\"\n2;C\n").toUtf8();
    EXPECT_EQ(RefusalOf(bytes),
              QStringLiteral("Список студентов, строка 2: в поле «ФИО» недопустимый знак U+000A."));
    const Roster roster = ReadRoster(QStringLiteral("ID;Имя;Прим\n1;A;\"x\ny\"\n2;C;z\n").toUtf8());
    ASSERT_EQ(roster.students.size(), 2u);
    EXPECT_EQ(roster.students[1].line, 4);
}

struct RefusedCase {
    const char* name;
    QByteArray bytes;
    QString message;
};

class RefusedRosterTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRosterTest, NamesTheLineAndWhatIsWrong) {
    EXPECT_EQ(RefusalOf(GetParam().bytes), GetParam().message);
}

const QString Line = QStringLiteral("Список студентов, строка %1: %2.");

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedRosterTest,
    ::testing::Values(
        RefusedCase{"NoId", "id,name\n1,A\n,B\n", Line.arg(3).arg(QStringLiteral("нет номера студента"))},
        RefusedCase{"NoName", "id,name\n1,\n",
                    Line.arg(2).arg(QStringLiteral("нет имени студента с номером «1»"))},
        RefusedCase{"DuplicateId", "id,name\n7,A\n8,B\n7,C\n",
                    Line.arg(4).arg(QStringLiteral("номер «7» уже был в строке 2"))},
        RefusedCase{"TooFewFields", "id;name;group\n1;A\n",
                    Line.arg(2).arg(QStringLiteral("полей 2, а в заголовке 3"))},
        RefusedCase{"TooManyFields", "id,name\n1,A,x\n",
                    Line.arg(2).arg(QStringLiteral("полей 3, а в заголовке 2"))},
        RefusedCase{"LongField", "id,name\n1," + QByteArray(201, 'a') + "\n",
                    Line.arg(2).arg(QStringLiteral("поле «ФИО» длиннее 200 знаков"))},
        RefusedCase{"ControlCharacter", QByteArray("id,name\n1,A\x01", 12) + "B\n",
                    Line.arg(2).arg(QStringLiteral("в поле «ФИО» недопустимый знак U+0001"))},
        RefusedCase{"NulByte", QByteArray("id,name\n1,A\0B\n", 14),
                    Line.arg(2).arg(QStringLiteral("в поле «ФИО» недопустимый знак U+0000"))},
        RefusedCase{"UnclosedQuote", "id,name\n1,A\n2,\"B\n3,C\n",
                    Line.arg(3).arg(QStringLiteral("кавычка открыта и не закрыта до конца файла"))},
        RefusedCase{"QuoteInsideField", "id,name\n1,A\"B\n",
                    Line.arg(2).arg(QStringLiteral("кавычка внутри поля, которое начато без неё"))},
        RefusedCase{"TextAfterClosingQuote", "id,name\n1,\"A\"B\n",
                    Line.arg(2).arg(QStringLiteral("после закрывающей кавычки продолжается поле"))},
        RefusedCase{
            "NoHeader", "1,Иванов\n",
            Line.arg(1).arg(QStringLiteral("в заголовке нет столбца с номером студента; нужны «ID» (или "
                                           "«Номер»), «ФИО» и, если есть, «Группа»"))},
        RefusedCase{
            "HeaderWithoutName", "id,group\n",
            Line.arg(1).arg(QStringLiteral("в заголовке нет столбца с именем студента; нужны «ID» (или "
                                           "«Номер»), «ФИО» и, если есть, «Группа»"))},
        RefusedCase{"ColumnTwice", "id,name,ID\n",
                    Line.arg(1).arg(QStringLiteral("столбец «ID» назван в заголовке дважды"))},
        RefusedCase{"Empty", "", QStringLiteral("Список студентов пуст: нет даже заголовка.")},
        RefusedCase{"TooLarge", QByteArray(MaxRosterBytes + 1, ' '),
                    QStringLiteral("Список студентов больше 1 МиБ: это не список одного курса.")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Roster, TakesAsManyStudentsAsItMayAndNoMore) {
    QByteArray bytes = "id,name\n";
    for (std::size_t k = 1; k <= MaxRosterStudents; ++k) {
        bytes += QByteArray::number(static_cast<qulonglong>(k)) + ",S\n";
    }
    EXPECT_EQ(ReadRoster(bytes).students.size(), MaxRosterStudents);
    bytes += "x,S\n";
    EXPECT_EQ(RefusalOf(bytes), Line.arg(MaxRosterStudents + 2).arg(QStringLiteral("студентов больше 2000")));
}

TEST(Roster, LoadedFromAFileNamesItInItsErrors) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("group.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("id,name\n1,A\n1,B\n");
    file.close();
    try {
        LoadRoster(path);
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("group.csv: Список студентов, строка 3: номер «1» уже был в строке 2."));
    }
    try {
        LoadRoster(dir.filePath(QStringLiteral("none.csv")));
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FileNotOpened);
    }
}

QByteArray Cp1251(const QString& text) {
    // Only the letters these tests use: А..я, Ё, №.
    QByteArray bytes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        bytes.append(u >= u'А' && u <= u'я' ? static_cast<char>(0xC0 + (u - u'А'))
                     : u == u'Ё'            ? '\xA8'
                     : u == u'№'            ? '\xB9'
                                            : static_cast<char>(u));
    }
    return bytes;
}

} // namespace
} // namespace packetsim::test
