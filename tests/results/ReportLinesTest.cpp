#include "results/ReportLines.h"

#include "text/AppError.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

// Values chosen to show the arithmetic at two decimals. The reserve share is 123.456 / 2000 =
// 6.1728 %, shown as 6.17; the mean queues are 1500 / 2000 = 0.75 and 4321 / 2000 = 2.1605, shown
// as 2.16. The mean 25.125 is exact in binary, so 25.13 shows that a tie rounds up.
ReportFigures Figures() {
    ReportFigures f;
    f.reserveTime = 123.456;
    f.modelTime = 2000;
    f.queueSumA = 1500;
    f.queueSumB = 4321;
    f.means = {10.004, 20.5, 19.994, 25.125, 0, 15};
    f.stds = {9.87, 4.01, 3.99, 5, 0, 0};
    f.failTicks = {12, 0, 345, 6};
    return f;
}

TEST(ReportLinesTest, SeventeenLinesByteForByte) {
    const QStringList lines = ReportLines(Figures(), "05.03.2024 14:07:09", "1999");
    const QStringList expected = {
        "05.03.2024 14:07:09 Работа модели закончена. Результаты:",
        "время работы резервной аппаратуры = 123.46",
        "вероятность подключ резерв. = 6.17%",
        "средняя длина очередей A = 0.75",
        "средняя длина очередей B = 2.16",
        " ---------- СТАТИСТИКА: ------------- ",
        "t1: среднее знач = 10.00 станд. отклонен = 9.87",
        "t2: среднее знач = 20.50 станд. отклонен = 4.01",
        "t3: среднее знач = 19.99 станд. отклонен = 3.99",
        "t4: среднее знач = 25.13 станд. отклонен = 5.00",
        "t5: среднее знач = 0.00 станд. отклонен = 0.00",
        "t6: среднее знач = 15.00 станд. отклонен = 0.00",
        " ----------------------- ",
        "затраченное время =  1999",
        "Сбоев АВ1, АВ2, ВС1, ВС2 = 12  0  345  6",
        "===============================================",
        "",
    };
    // Fatal, because the loop indexes both lists up to ReportLineCount.
    ASSERT_EQ(lines.size(), ReportLineCount);
    for (int i = 0; i < ReportLineCount; ++i) {
        EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
        EXPECT_EQ(ReportLine(i + 1, Figures(), "05.03.2024 14:07:09", "1999"), lines[i]);
    }
}

TEST(ReportLinesTest, LettersThatLookAlikeComeFromTheRightAlphabet) {
    const QStringList lines = ReportLines(Figures(), "d", "t");
    // "средняя длина очередей " takes 23 characters, which puts the queue's letter at index 23.
    EXPECT_EQ(lines[3].at(23), QChar(u'A')); // Latin in lines 4 and 5
    EXPECT_EQ(lines[4].at(23), QChar(u'B'));
    EXPECT_EQ(lines[14].left(24),
              QStringLiteral("Сбоев \u0410\u04121, \u0410\u04122, \u0412\u04211, \u0412\u04212"));
    EXPECT_EQ(lines[6].at(0), QChar(u't'));
    // The heading has 10 hyphens before the word and 13 after it, as many as the closing rule has
    // in one piece.
    EXPECT_EQ(lines[5].count(u'-'), 23);
    EXPECT_EQ(lines[12], QString(" ") + QString(23, u'-') + " ");
    EXPECT_EQ(lines[13], QStringLiteral("затраченное время =  t"));
}

TEST(ReportLinesTest, ReserveShareIsNotCappedAndRatiosNeedAModelTime) {
    ReportFigures f;
    f.modelTime = 10;
    f.reserveTime = 25;
    EXPECT_EQ(ReportLine(3, f, "", ""), "вероятность подключ резерв. = 250.00%");
    f.modelTime = 0;
    EXPECT_THROW(ReportLine(3, f, "", ""), AppError);
    EXPECT_EQ(ReportLine(2, f, "", ""), "время работы резервной аппаратуры = 25.00");
}

} // namespace
} // namespace packetsim::test
