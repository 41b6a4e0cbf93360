// The variant template: what the built-in one (assets/variant-template.txt)
// holds, each kind of line, and the lines a template must refuse.
#include "course/VariantTemplate.h"

#include "PrintQString.h"
#include "course/DefaultTemplate.h"
#include "experiments/ModelParameters.h"
#include "text/AppError.h"

#include <QFile>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

constexpr std::size_t Lambda1 = 0, T2 = 1, T3 = 2, T4 = 3, CapacityP = 8, Packets = 9;

TEST(DefaultTemplate, IsTheShippedExampleByteForByte) {
    QFile file(QStringLiteral(PACKETSIM_SOURCE_DIR "/assets/variant-template.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(DefaultTemplateText(), file.readAll());
}

TEST(DefaultTemplate, VariesTheLinksAndFlowAndNamesTasksTwoToFive) {
    const VariantTemplate course = DefaultVariantTemplate();
    EXPECT_EQ(course.assignment, QStringLiteral("Zadanie2"));
    ASSERT_EQ(course.varied.size(), 6u);
    EXPECT_EQ(course.varied[0].parameter, Lambda1);
    EXPECT_EQ(course.varied[0].values, QStringList({"0.12", "0.13", "0.14", "0.15", "0.16"}));
    EXPECT_EQ(course.varied[1].parameter, T2);
    EXPECT_EQ(course.varied[1].values.size(), 7);
    EXPECT_EQ(course.varied[3].parameter, T4);
    EXPECT_EQ(course.varied[3].values.front(), QStringLiteral("14"));
    EXPECT_EQ(course.varied[3].values.back(), QStringLiteral("22"));
    ASSERT_EQ(course.constraints.size(), 2u);
    EXPECT_EQ(course.constraints[0].text, QStringLiteral("t2 != t3"));
    EXPECT_EQ(course.constraints[0].relation, Relation::NotEqual);
    EXPECT_EQ(course.constraints[0].right, T3);
    EXPECT_DOUBLE_EQ(course.minDistance, 0.5);
    ASSERT_EQ(course.tasks.size(), 4u);
    EXPECT_EQ(course.tasks[0].task, 2);
    EXPECT_EQ(course.tasks[0].parameter, CapacityP);
    EXPECT_EQ(course.tasks[0].values, QStringList({"5", "10", "15", "20", "25"}));
    EXPECT_EQ(course.tasks[1].parameter, Lambda1);
    EXPECT_EQ(course.tasks[1].values, QStringList({"0.16", "0.12", "0.1", "0.08", "0.06"}));
    EXPECT_EQ(course.tasks[2].parameter, FailuresParameter);
    EXPECT_EQ(course.tasks[2].values, QStringList({"on", "off"}));
    EXPECT_EQ(course.tasks[3].parameter, std::nullopt);
    EXPECT_EQ(course.tasks[3].values, QStringList({"10", "50", "200"}));
}

TEST(VariantTemplate, ReadsEachKindOfLine) {
    const VariantTemplate course = ReadVariantTemplate(QStringLiteral("assignment = Лаб 2 # весна\n"
                                                                      "  # a comment line\n"
                                                                      "\n"
                                                                      "Ёмкость P in 5, 10\r\n"
                                                                      "t2 (мсек) in 10:20:5\n"
                                                                      "t3 in 9..11\n"
                                                                      "LAMBDA1 = 0,2\n"
                                                                      "t3 <= t2\n"
                                                                      "t2 > 12\n"
                                                                      "distance >= 1\n"
                                                                      "задание 3: packets in 100; 200\n"
                                                                      "task 1: t2\n"
                                                                      "failures in off\n")
                                                           .toUtf8());
    EXPECT_EQ(course.assignment, QStringLiteral("Лаб 2"));
    ASSERT_EQ(course.varied.size(), 4u);
    EXPECT_EQ(course.varied[3].values, QStringList({"off"}));
    EXPECT_EQ(course.varied[0].parameter, CapacityP);
    EXPECT_EQ(course.varied[0].line, 4);
    EXPECT_EQ(course.varied[1].values, QStringList({"10", "15", "20"}));
    EXPECT_EQ(course.varied[2].values, QStringList({"9", "10", "11"}));
    ASSERT_EQ(course.fixed.size(), 1u);
    EXPECT_EQ(course.fixed[0].parameter, Lambda1);
    EXPECT_EQ(course.fixed[0].value, QStringLiteral("0.2"));
    ASSERT_EQ(course.constraints.size(), 2u);
    EXPECT_EQ(course.constraints[0].relation, Relation::LessOrEqual);
    EXPECT_EQ(course.constraints[1].right, std::nullopt);
    EXPECT_DOUBLE_EQ(course.constraints[1].number, 12);
    EXPECT_DOUBLE_EQ(course.minDistance, 1);
    ASSERT_EQ(course.tasks.size(), 2u);
    EXPECT_EQ(course.tasks[0].task, 1); // in task order, whatever the file's
    EXPECT_TRUE(course.tasks[0].values.isEmpty());
    EXPECT_EQ(course.tasks[1].parameter, Packets);
}

TEST(VariantTemplate, TakesADecimalCommaForOneFractionalValue) {
    const VariantTemplate course =
        ReadVariantTemplate("assignment = A\nLambda1 in 0,12\nt4 = 2,5\nt2 in 14,20\n");
    EXPECT_EQ(course.varied.at(0).values, QStringList({"0.12"}));
    EXPECT_EQ(course.fixed.at(0).value, QStringLiteral("2.5"));
    EXPECT_EQ(course.varied.at(1).values, QStringList({"14", "20"})); // whole numbers: a list
}

TEST(VariantTemplate, ReadsAWindows1251File) {
    const QByteArray bytes =
        "assignment = A\n\xc5\xec\xea\xee\xf1\xf2\xfc P in 5, 10\n"; // «Ёмкость» without Ё
    EXPECT_THROW(ReadVariantTemplate(bytes), AppError);              // «Емкость» is no parameter...
    const QByteArray proper = "assignment = A\n\xa8\xec\xea\xee\xf1\xf2\xfc P in 5, 10\n";
    EXPECT_EQ(ReadVariantTemplate(proper).varied.at(0).parameter, CapacityP); // ...«Ёмкость» is
}

struct RefusedCase {
    const char* name;
    const char* text;
    const char* message;
};

class RefusedTemplateTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTemplateTest, NamesTheLineAndWhatIsWrong) {
    try {
        ReadVariantTemplate(QByteArray("assignment = A\n") + GetParam().text);
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::TemplateRejected);
        EXPECT_EQ(error.message(), QString::fromUtf8(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedTemplateTest,
    ::testing::Values(
        RefusedCase{
            "UnknownParameter", "t7 in 1, 2\n",
            "Шаблон вариантов, строка 2: «t7» — не параметр модели; параметры: Lambda1, t2…t6, capacityA, "
            "capacityB, capacityP, packets, failures (или подписи полей окна, «Ёмкость P»)."},
        RefusedCase{
            "NotALine", "\nt2 between 1 and 2\n",
            "Шаблон вариантов, строка 3: «t2 between 1 and 2» — не строка шаблона: нужно «параметр in "
            "значения», «параметр = значение», условие вроде «t2 != t3» или «task N: параметр in значения»."},
        RefusedCase{"BadValue", "t2 in 10, x\n",
                    "Шаблон вариантов, строка 2: Значения «t2 (мсек)»: «10, x» — «x» не целое число."},
        RefusedCase{"FractionOfACount", "t2 in 10..12,5\n",
                    "Шаблон вариантов, строка 2: Значения «t2 (мсек)»: «10..12,5» — «12,5» не целое число."},
        RefusedCase{"TwoFixedValues", "t6 = 1, 2\n",
                    "Шаблон вариантов, строка 2: «t6 (мсек) = 1, 2»: одно значение; несколько — через «in»."},
        RefusedCase{"GivenTwice", "t2 in 1, 2\nt2 = 3\n",
                    "Шаблон вариантов, строка 3: «t2 (мсек)» уже задан в строке 2."},
        RefusedCase{
            "ConstraintOnNothing", "t2 in 1, 2\nt2 != t3\n",
            "Шаблон вариантов, строка 3: «t3 (мсек)» ни варьируется, ни задан: условие «t2 != t3» не о чем "
            "проверять."},
        RefusedCase{"ConstraintAgainstNoNumber", "t2 in 1, 2\nt2 < many\n",
                    "Шаблон вариантов, строка 3: в условии «t2 < many» справа не параметр и не число."},
        RefusedCase{
            "FailuresCompared", "failures in on\nt2 = 1\nfailures != t2\n",
            "Шаблон вариантов, строка 4: «Сбои» не сравниваются: задайте их «failures = on» или «failures in "
            "on, off»."},
        RefusedCase{"FailuresNeitherOnNorOff", "failures = yes\n",
                    "Шаблон вариантов, строка 2: «Сбои» — on или off, а не «yes»."},
        RefusedCase{"FailuresListedWrong", "failures in on, on\n",
                    "Шаблон вариантов, строка 2: «Сбои» — on, off или «on, off», а не «on, on»."},
        RefusedCase{"TaskTwice", "task 2: t2\ntask 2: t3\n",
                    "Шаблон вариантов, строка 3: задание 2 уже описано в строке 2."},
        RefusedCase{"TaskNumber", "task 0: t2\n",
                    "Шаблон вариантов, строка 2: номер задания 0 — нужен от 1 до 20."},
        RefusedCase{"TaskWithoutParameter", "task 3:\n",
                    "Шаблон вариантов, строка 2: задание 3: не сказано, какой параметр оно варьирует."},
        RefusedCase{"TaskRuns", "task 5: runs in 10, 0\n",
                    "Шаблон вариантов, строка 2: «0» — не число прогонов от 1 до 100000."},
        RefusedCase{"TooManyTaskValues", "task 2: packets in 1:101:1\n",
                    "Шаблон вариантов, строка 2: у задания 2 значений больше 100."},
        RefusedCase{"NegativeDistance", "distance >= -1\n",
                    "Шаблон вариантов, строка 2: расстояние «-1» — нужно число от 0."},
        RefusedCase{"ControlCharacter", "t2 in 1,\x01 2\n",
                    "Шаблон вариантов, строка 2: недопустимый знак U+0001."},
        RefusedCase{"AssignmentTwice", "assignment = B\n",
                    "Шаблон вариантов, строка 2: название задания уже задано."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VariantTemplate, NeedsAnAssignmentAndABoundedFile) {
    try {
        ReadVariantTemplate("t2 in 1, 2\n");
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Шаблон вариантов: нет строки «assignment = …» с названием задания."));
    }
    EXPECT_THROW(ReadVariantTemplate(QByteArray(MaxTemplateBytes + 1, '#')), AppError);
}

} // namespace
} // namespace packetsim::test
