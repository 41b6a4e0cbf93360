#include "course/TaskGrade.h"

#include "PrintQString.h"
#include "course/StudentQuantile.h"
#include "experiments/Figures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace packetsim;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

KeyRow Key(int task, const char* parameter, const char* value, const char* figure, double mean, double half) {
    KeyRow row;
    row.student = QStringLiteral("2021001");
    row.task = task;
    row.parameter = QString::fromLatin1(parameter);
    row.value = QString::fromLatin1(value);
    row.figure = figure;
    row.runs = 10000;
    row.mean = mean;
    row.low = mean - half;
    row.high = mean + half;
    return row;
}

// A student's figure at a point: the mean, the standard deviation and n.
struct Seen {
    const char* figure;
    double mean;
    double std;
    std::uint64_t runs;
};

// The standard deviation that gives a half-width at n runs in a task of
// `checks` points and figures, each at 1 - 5 %/checks.
double StdFor(double half, std::uint64_t runs, std::size_t checks = 1) {
    const double t = checks == 1 ? StudentT975(runs - 1) : StudentTUpper(0.025 / checks, runs - 1);
    return half * std::sqrt(static_cast<double>(runs)) / t;
}

AnswerPoint Point(const char* value, const std::vector<Seen>& seen) {
    AnswerPoint point;
    point.value = QString::fromLatin1(value);
    point.figures.assign(Figures().size(), FigureSummary{0, NaN, NaN, std::nullopt});
    for (const Seen& s : seen) {
        FigureSummary& summary = point.figures[static_cast<std::size_t>(FigureIndex(s.figure))];
        summary.count = s.runs;
        summary.mean = s.mean;
        summary.std = s.runs < 2 ? NaN : s.std;
    }
    return point;
}

TaskAnswer Answer(const char* parameter, std::vector<AnswerPoint> points) {
    TaskAnswer answer;
    answer.item = QStringLiteral("table 1");
    answer.verdict = Verdict::Genuine;
    answer.ownVariant = true;
    answer.parameter = QString::fromLatin1(parameter);
    answer.points = std::move(points);
    return answer;
}

// Only the reserve share, so that a case shows one figure's fault alone.
std::vector<KeyRow> ReserveKey(const std::vector<std::pair<const char*, double>>& points,
                               double half = 0.01) {
    std::vector<KeyRow> key;
    for (const auto& [value, mean] : points) {
        key.push_back(Key(2, "capacityP", value, "reservePercent", mean, half));
    }
    return key;
}

TaskAnswer ReserveAnswer(const std::vector<std::pair<const char*, double>>& means, double half,
                         std::uint64_t runs = 20) {
    std::vector<AnswerPoint> points;
    for (const auto& [value, mean] : means) {
        points.push_back(Point(value, {{"reservePercent", mean, StdFor(half, runs, means.size()), runs}}));
    }
    return Answer("capacityP", std::move(points));
}

struct GradeCase {
    const char* name;
    int task;
    std::vector<KeyRow> key;
    std::optional<TaskAnswer> answer;
    bool passed;
    const char* reason; // the first reason, exactly; empty when passed
};

TaskAnswer Edited(TaskAnswer answer) {
    answer.verdict = Verdict::Edited;
    answer.reason = QStringLiteral("строка 3 отличается");
    return answer;
}

TaskAnswer Foreign(TaskAnswer answer) {
    answer.ownVariant = false;
    return answer;
}

std::vector<GradeCase> Cases() {
    const std::vector<KeyRow> falling = ReserveKey({{"5", 20.0}, {"10", 14.0}, {"15", 12.0}});
    std::vector<GradeCase> cases{
        {"GenuineWithinItsInterval", 2, falling,
         ReserveAnswer({{"5", 20.5}, {"10", 13.2}, {"15", 12.9}}, 1.0), true, ""},
        {"MeanOutsideTheStudentsInterval", 2, falling,
         ReserveAnswer({{"5", 20.5}, {"10", 14.3}, {"15", 10.7}}, 1.15), false,
         "Ёмкость P = 15: вероятность подключ резерв. 10,7 вне 12,0 ± 1,2"},
        // The same mean 10,7 at P = 15: five runs give an interval wide enough, two hundred do not.
        {"FewRunsWidenTheInterval", 2, falling,
         ReserveAnswer({{"5", 20.5}, {"10", 14.3}, {"15", 10.7}}, 1.6, 5), true, ""},
        {"ManyRunsNarrowTheInterval", 2, falling,
         ReserveAnswer({{"5", 20.1}, {"10", 14.1}, {"15", 10.7}}, 0.3, 200), false,
         "Ёмкость P = 15: вероятность подключ резерв. 10,70 вне 12,00 ± 0,31"},
        {"AnotherParameter", 2, falling,
         Answer("lambda1", ReserveAnswer({{"5", 20.0}, {"10", 14.0}, {"15", 12.0}}, 1.0).points), false,
         "в таблице меняется «Lambda1», а задание требует «Ёмкость P»"},
        {"ATaskValueMissing", 2, falling, ReserveAnswer({{"5", 20.0}, {"10", 14.0}, {"20", 12.0}}, 1.0),
         false, "в таблице нет точки Ёмкость P = 15"},
        {"NoTable", 2, falling, std::nullopt, false, "в работе нет таблицы, где меняется «Ёмкость P»"},
        {"NotGenuine", 2, falling, Edited(ReserveAnswer({{"5", 20.0}, {"10", 14.0}, {"15", 12.0}}, 1.0)),
         false, "таблица не подтвердилась повторным прогоном: строка 3 отличается"},
        {"AnotherVariant", 2, falling, Foreign(ReserveAnswer({{"5", 20.0}, {"10", 14.0}, {"15", 12.0}}, 1.0)),
         false, "таблица получена не с полями вашего варианта"},
        {"OneRunAPoint", 2, falling, ReserveAnswer({{"5", 20.0}, {"10", 14.0}, {"15", 12.0}}, 1.0, 1), false,
         "Ёмкость P = 5: вероятность подключ резерв.: в точке один прогон — по нему не оценить разброс"},
        // Each mean within its interval, but 10 → 15 rises where the key falls by more than the noise of a
        // step.
        {"TrendReversedWhereTheKeyShowsIt", 2, falling,
         ReserveAnswer({{"5", 20.0}, {"10", 12.8}, {"15", 13.1}}, 1.3), false,
         "Ёмкость P от 10 до 15: вероятность подключ резерв. должна падать с ростом «Ёмкость P» (по ключу "
         "14,0 "
         "→ 12,0), а у вас 12,8 → 13,1"},
        // The same reversal with a wider interval: the key's step is within the student's noise.
        {"TrendReversedWithinTheStudentsNoise", 2, falling,
         ReserveAnswer({{"5", 20.0}, {"10", 12.6}, {"15", 13.1}}, 1.6), true, ""},
        // 3.00 and 2.95 with overlapping intervals: the key shows no fall to hold the student to.
        {"TrendReversedWhereTheKeyShowsNone", 2, ReserveKey({{"20", 3.0}, {"25", 2.95}}, 0.03),
         ReserveAnswer({{"20", 2.7}, {"25", 3.2}}, 0.5), true, ""},
        // Twenty runs that never saw a rare event (s = 0) get the spread the key's runs show.
        {"RareEventNotSeen",
         2,
         {Key(2, "capacityP", "10", "reservePercent", 0.0116, 0.0076)},
         Answer("capacityP", {Point("10", {{"reservePercent", 0, 0, 20}})}),
         true,
         ""},
        {"RareEventSeenTooOften",
         2,
         {Key(2, "capacityP", "10", "reservePercent", 0.0116, 0.0076)},
         Answer("capacityP", {Point("10", {{"reservePercent", 1.5, 0.1, 20}})}),
         false,
         "Ёмкость P = 10: вероятность подключ резерв. 1,50 вне 0,01 ± 0,19"},
        // Without failures the model has none: s = 0 leaves only the key's own half-width.
        {"NoSpreadMustMatch",
         4,
         {Key(4, "failures", "off", "failTicksAB1", 0, 0), Key(4, "failures", "on", "failTicksAB1", 120, 2)},
         Answer("failures",
                {Point("off", {{"failTicksAB1", 0, 0, 20}}), Point("on", {{"failTicksAB1", 117, 20, 20}})}),
         true,
         ""},
        {"NoSpreadMissed",
         4,
         {Key(4, "failures", "off", "failTicksAB1", 0, 0), Key(4, "failures", "on", "failTicksAB1", 120, 2)},
         Answer("failures",
                {Point("off", {{"failTicksAB1", 1, 0, 20}}), Point("on", {{"failTicksAB1", 117, 20, 20}})}),
         false,
         "Сбои = нет: Сбоев AB1 1,00 вне 0,00 ± 0,00"},
        {"FailuresGiveFewerFailures",
         4,
         {Key(4, "failures", "off", "failTicksAB1", 10, 0.01),
          Key(4, "failures", "on", "failTicksAB1", 13, 0.01)},
         Answer("failures", {Point("off", {{"failTicksAB1", 11.3, StdFor(1.3, 20, 2), 20}}),
                             Point("on", {{"failTicksAB1", 11.1, StdFor(2.1, 20, 2), 20}})}),
         false,
         "Сбои от нет до есть: Сбоев AB1 со сбоями должно быть больше, чем без них (по ключу 10,0 → 13,0), а "
         "у "
         "вас 11,3 → 11,1"},
    };
    return cases;
}

TEST(TaskGrade, GradesEachCase) {
    for (const GradeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const TaskGrade grade = GradeTask(c.task, c.key, c.answer);
        EXPECT_EQ(grade.task, c.task);
        EXPECT_EQ(grade.passed, c.passed);
        EXPECT_EQ(grade.points, c.passed ? TaskPoints : 0);
        if (c.passed) {
            EXPECT_TRUE(grade.reasons.isEmpty()) << grade.reasons.join(u'\n').toStdString();
        } else {
            ASSERT_FALSE(grade.reasons.isEmpty());
            EXPECT_EQ(grade.reasons.front(), QString::fromUtf8(c.reason));
        }
    }
}

// Every point and figure that misses is named, not only the first.
TEST(TaskGrade, NamesEveryPointThatMisses) {
    std::vector<KeyRow> key = ReserveKey({{"5", 20.0}, {"10", 14.0}});
    key.push_back(Key(2, "capacityP", "10", "meanQueueB", 3.0, 0.001));
    TaskAnswer answer = ReserveAnswer({{"5", 25.0}, {"10", 9.0}}, 1.0);
    for (AnswerPoint& point : answer.points) { // three checks, not the two ReserveAnswer counts
        FigureSummary& reserve = point.figures[static_cast<std::size_t>(FigureIndex("reservePercent"))];
        reserve.std = StdFor(1.0, 20, 3);
    }
    answer.points[1].figures[static_cast<std::size_t>(FigureIndex("meanQueueB"))] = {
        20, 5.0, StdFor(0.24, 20, 3), std::nullopt};
    const TaskGrade grade = GradeTask(2, key, answer);
    EXPECT_EQ(grade.reasons,
              (QStringList{QStringLiteral("Ёмкость P = 5: вероятность подключ резерв. 25,0 вне 20,0 ± 1,0"),
                           QStringLiteral("Ёмкость P = 10: вероятность подключ резерв. 9,0 вне 14,0 ± 1,0"),
                           QStringLiteral("Ёмкость P = 10: средняя длина очередей B 5,00 вне 3,00 ± 0,24")}));
}

// The interval must narrow as the runs grow where t/sqrt(n) at least halves
// it (10 to 50, 50 to 200), not between neighbours as close as 50 and 60.
TEST(TaskGrade, HoldsTheNarrowingWhereMoreRunsMustHalveTheInterval) {
    const auto key = [](std::initializer_list<const char*> runs) {
        std::vector<KeyRow> rows;
        for (const char* n : runs) {
            rows.push_back(Key(5, "runs", n, "reservePercent", 12.0, 0.05));
        }
        return rows;
    };
    const auto point = [](const char* runs, double half) {
        const std::uint64_t n = std::stoull(runs);
        return Point(runs, {{"reservePercent", 12.0, StdFor(half, n), n}});
    };
    const TaskGrade narrowing =
        GradeTask(5, key({"10", "50", "200"}),
                  Answer(RunsParameter, {point("10", 3.0), point("50", 1.2), point("200", 0.6)}));
    EXPECT_TRUE(narrowing.passed) << narrowing.reasons.join(u'\n').toStdString();

    const TaskGrade widening =
        GradeTask(5, key({"10", "50", "200"}),
                  Answer(RunsParameter, {point("10", 3.0), point("50", 0.55), point("200", 0.6)}));
    EXPECT_EQ(widening.reasons,
              QStringList{QStringLiteral(
                  "Прогонов в точке от 50 до 200: интервал показателя «вероятность подключ "
                  "резерв.» должен сужаться с ростом числа прогонов, а у вас ± 0,55 → ± 0,60")});

    const TaskGrade close =
        GradeTask(5, key({"50", "60"}), Answer(RunsParameter, {point("50", 1.1), point("60", 1.2)}));
    EXPECT_TRUE(close.passed) << close.reasons.join(u'\n').toStdString();
}

// Of the student's tables, the one that varies the task's parameter answers,
// a genuine one before an edited one, the one covering the key's values
// before one that misses some.
TEST(TaskGrade, FindsTheTableThatAnswersATask) {
    const std::vector<KeyRow> key = ReserveKey({{"5", 20.0}, {"10", 14.0}});
    TaskAnswer other = Answer("lambda1", {Point("0.1", {}), Point("0.12", {})});
    other.item = QStringLiteral("table 1");
    TaskAnswer edited = Edited(ReserveAnswer({{"5", 20.0}, {"10", 14.0}}, 1.0));
    edited.item = QStringLiteral("table 2");
    TaskAnswer partial = ReserveAnswer({{"5", 20.0}, {"15", 14.0}}, 1.0);
    partial.item = QStringLiteral("table 3");
    TaskAnswer whole = ReserveAnswer({{"5", 20.0}, {"10", 14.0}}, 1.0);
    whole.item = QStringLiteral("table 4");

    EXPECT_EQ(AnswerForTask(key, {other, edited, partial, whole})->item, QStringLiteral("table 4"));
    EXPECT_EQ(AnswerForTask(key, {other, edited, partial})->item, QStringLiteral("table 3"));
    EXPECT_EQ(AnswerForTask(key, {other, edited})->item, QStringLiteral("table 2"));
    EXPECT_FALSE(AnswerForTask(key, {other}).has_value());
}

// A re-saved key's "0,1" and a window's "0,10" are the same point as "0.1".
TEST(TaskGrade, MatchesPointsByTheirNumbers) {
    const std::vector<KeyRow> key{Key(3, "lambda1", "0.1", "meanQueueA", 40.0, 0.5),
                                  Key(3, "lambda1", "0.16", "meanQueueA", 1.0, 0.01)};
    const TaskAnswer answer =
        Answer("lambda1", {Point("0,10", {{"meanQueueA", 41.0, StdFor(5, 20), 20}}),
                           Point("0.160", {{"meanQueueA", 1.05, StdFor(0.1, 20), 20}})});
    const TaskGrade grade = GradeTask(3, key, answer);
    EXPECT_TRUE(grade.passed) << grade.reasons.join(u'\n').toStdString();
}

} // namespace
