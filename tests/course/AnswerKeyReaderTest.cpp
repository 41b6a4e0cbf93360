#include "PrintQString.h"
#include "course/AnswerKey.h"
#include "text/AppError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <string>

using namespace packetsim;

namespace {

constexpr char Header[] = "student,name,group,task,parameter,value,figure,runs,mean,low,high\n";

// The key's rows as the key writes them.
constexpr char Written[] = "student,name,group,task,parameter,value,figure,runs,mean,low,high\n"
                           "2021001,Иванов Иван,ИВТ-21,2,capacityP,5,reservePercent,10000,12.5,12.3,12.7\n"
                           "2021001,Иванов Иван,ИВТ-21,3,lambda1,0.1,meanQueueA,10000,40.25,39.5,41\n"
                           "2021002,\"Петрова, Анна\",ИВТ-21,4,failures,on,failTicksAB1,10000,120,118,122\n";

void ExpectWrittenRows(const std::vector<KeyRow>& rows) {
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].student, QStringLiteral("2021001"));
    EXPECT_EQ(rows[0].name, QStringLiteral("Иванов Иван"));
    EXPECT_EQ(rows[0].group, QStringLiteral("ИВТ-21"));
    EXPECT_EQ(rows[0].task, 2);
    EXPECT_EQ(rows[0].parameter, QStringLiteral("capacityP"));
    EXPECT_EQ(rows[0].value, QStringLiteral("5"));
    EXPECT_EQ(rows[0].figure, "reservePercent");
    EXPECT_EQ(rows[0].runs, 10000u);
    EXPECT_EQ(rows[0].mean, 12.5);
    EXPECT_EQ(rows[0].low, 12.3);
    EXPECT_EQ(rows[0].high, 12.7);
    EXPECT_EQ(rows[1].value, QStringLiteral("0.1"));
    EXPECT_EQ(rows[1].mean, 40.25);
    EXPECT_EQ(rows[1].high, 41.0);
    EXPECT_EQ(rows[2].name, QStringLiteral("Петрова, Анна"));
    EXPECT_EQ(rows[2].value, QStringLiteral("on"));
    EXPECT_EQ(rows[2].figure, "failTicksAB1");
}

TEST(AnswerKeyReader, ReadsTheKeyAsWritten) {
    ExpectWrittenRows(ReadKeyCsv(QByteArray(Written)));
}

// A spreadsheet in a Russian locale re-saves it with a byte order mark, ";"
// between fields, decimal commas, CRLF, and may move the columns.
TEST(AnswerKeyReader, ReadsASpreadsheetsResave) {
    const QByteArray resaved =
        "\xEF\xBB\xBFgroup;student;name;task;parameter;value;figure;runs;mean;low;high\r\n"
        "ИВТ-21;2021001;Иванов Иван;2;capacityP;5;reservePercent;10 000;12,5;12,3;12,7\r\n"
        "\r\n"
        "ИВТ-21;2021001;Иванов Иван;3;lambda1;0,1;meanQueueA;10000;40,25;39,5;41\r\n"
        "ИВТ-21;2021002;Петрова, Анна;4;failures;on;failTicksAB1;10000;120;118;122\r\n";
    ExpectWrittenRows(ReadKeyCsv(resaved));
}

// Excel's own first line names the separator; the lines after it keep their numbers.
TEST(AnswerKeyReader, ReadsTheSeparatorExcelNames) {
    const QByteArray named =
        "sep=;\r\n"
        "student;name;group;task;parameter;value;figure;runs;mean;low;high\r\n"
        "2021001;Иванов Иван;ИВТ-21;2;capacityP;5;reservePercent;10000;12,5;12,3;12,7\r\n"
        "2021001;Иванов Иван;ИВТ-21;2;capacityP;5;reservePercent;10000;12,5;12,3;12,7\r\n";
    try {
        ReadKeyCsv(named);
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Ключ, строка 4: та же точка и тот же показатель, что в строке 3."));
    }
    EXPECT_EQ(ReadKeyCsv(named.left(named.lastIndexOf("2021001"))).size(), 1u);
}

TEST(AnswerKeyReader, ReadsWindows1251) {
    QByteArray bytes = QByteArray(Header) +
                       "2021001,\xC8\xE2\xE0\xED\xEE\xE2 \xC8\xE2\xE0\xED,,2,capacityP,5,"
                       "reservePercent,10000,12.5,12.3,12.7\n";
    const std::vector<KeyRow> rows = ReadKeyCsv(bytes);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, QStringLiteral("Иванов Иван"));
}

struct Refused {
    const char* name;
    std::string text; // after the header line
    const char* message;
};

TEST(AnswerKeyReader, RefusesBadRowsByTheirLine) {
    const std::string good = "2021001,И,Г,2,capacityP,5,reservePercent,10000,12.5,12.3,12.7\n";
    const Refused cases[] = {
        {"TooFewFields", "2021001,И,Г,2,capacityP,5,reservePercent,10000,12.5\n",
         "Ключ, строка 2: полей 9, а нужно 11."},
        {"NoStudent", good + ",И,Г,2,capacityP,5,reservePercent,10000,12.5,12.3,12.7\n",
         "Ключ, строка 3: нет номера студента."},
        {"TaskNotANumber", good + "2021001,И,Г,два,capacityP,5,reservePercent,10000,12.5,12.3,12.7\n",
         "Ключ, строка 3: «два» в столбце «task» не число."},
        {"TaskZero", "2021001,И,Г,0,capacityP,5,reservePercent,10000,12.5,12.3,12.7\n",
         "Ключ, строка 2: номер задания «0» не от 1 до 99."},
        {"TaskFraction", "2021001,И,Г,2.5,capacityP,5,reservePercent,10000,12.5,12.3,12.7\n",
         "Ключ, строка 2: номер задания «2.5» не от 1 до 99."},
        {"NoParameter", "2021001,И,Г,2,,5,reservePercent,10000,12.5,12.3,12.7\n",
         "Ключ, строка 2: нет параметра задания."},
        {"NoValue", "2021001,И,Г,2,capacityP,,reservePercent,10000,12.5,12.3,12.7\n",
         "Ключ, строка 2: нет значения точки."},
        {"UnknownFigure", "2021001,И,Г,2,capacityP,5,reserve,10000,12.5,12.3,12.7\n",
         "Ключ, строка 2: «reserve» — не показатель модели."},
        {"OneRun", "2021001,И,Г,2,capacityP,5,reservePercent,1,12.5,12.3,12.7\n",
         "Ключ, строка 2: число прогонов «1» не целое от 2."},
        {"MeanNotANumber", "2021001,И,Г,2,capacityP,5,reservePercent,10000,nan,12.3,12.7\n",
         "Ключ, строка 2: «nan» в столбце «mean» не число."},
        {"MeanInfinite", "2021001,И,Г,2,capacityP,5,reservePercent,10000,inf,12.3,12.7\n",
         "Ключ, строка 2: «inf» в столбце «mean» не число."},
        {"MeanOutsideItsInterval", "2021001,И,Г,2,capacityP,5,reservePercent,10000,13,12.3,12.7\n",
         "Ключ, строка 2: среднее 13 не внутри интервала [12.3; 12.7]."},
        {"SamePointTwice", good + "\n" + good,
         "Ключ, строка 4: та же точка и тот же показатель, что в строке 2."},
        {"QuoteLeftOpen", good + "2021001,\"И,Г,2,capacityP,5,reservePercent,10000,12.5,12.3,12.7\n",
         nullptr},
        {"ControlCharacter", "2021001,И\x01,Г,2,capacityP,5,reservePercent,10000,12.5,12.3,12.7\n",
         "Ключ, строка 2: в поле «name» недопустимый знак."},
        {"FieldTooLong",
         "2021001," + std::string(201, 'x') + ",Г,2,capacityP,5,reservePercent,10000,12.5,12.3,12.7\n",
         "Ключ, строка 2: поле «name» длиннее 200 знаков."},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadKeyCsv(QByteArray::fromStdString(Header + c.text));
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::KeyRejected);
            if (c.message) {
                EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
            } else {
                EXPECT_TRUE(error.message().startsWith(QStringLiteral("Ключ, строка 3: ")))
                    << error.message().toStdString();
            }
        }
    }
}

TEST(AnswerKeyReader, RefusesAHeaderWithoutTheKeysColumns) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "Ключ пуст: в нём нет даже заголовка."},
        {"\n\n", "Ключ пуст: в нём нет даже заголовка."},
        {"student,task,parameter,value,figure,runs,mean,low\n",
         "Ключ, строка 1: в заголовке нет столбца «high»."},
        {"\nstudent,task,parameter,value,figure,runs,mean,low,high,mean\n",
         "Ключ, строка 2: столбец «mean» назван дважды."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadKeyCsv(QByteArray(c.text));
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::KeyRejected);
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(AnswerKeyReader, LoadsAFileWithinItsBound) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("key.csv"));
    try {
        LoadKeyCsv(path);
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FileNotOpened);
    }
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Written);
    }
    ExpectWrittenRows(LoadKeyCsv(path));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(MaxKeyBytes + 1));
    }
    try {
        LoadKeyCsv(path);
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::KeyRejected);
        EXPECT_EQ(error.message(), QStringLiteral("Ключ больше 64 МиБ: это не ключ одного курса."));
    }
}

} // namespace
