// The teacher's key: a row for every student, task, point and figure the
// task asks about; the same bytes whatever the threads; the references those
// of a series run on its own from the key's seed, which is not the
// student's; and the CSV text it is handed out as.
#include "course/AnswerKey.h"

#include "PrintQString.h"
#include "course/KeyReferences.h"
#include "experiments/Figures.h"
#include "experiments/Series.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>

namespace packetsim::test {
namespace {

// Two students with the built-in template's tasks; the second's fields
// differ, so a row taken from the wrong student shows.
std::vector<Variant> Course() {
    const std::vector<TaskPlan> tasks = DefaultVariantTemplate().tasks;
    Variant first;
    first.assignment = QStringLiteral("Zadanie2");
    first.student = {QStringLiteral("2021001"), QStringLiteral("Иванов, Иван \"мл.\""),
                     QStringLiteral("ИВТ-21"), 2};
    first.parameters = ModelParameters::defaults();
    first.seed = 4015279021370121;
    first.tasks = tasks;
    Variant second = first;
    second.student = {QStringLiteral("2021002"), QStringLiteral("Петрова Мария"), QStringLiteral("ИВТ-22"),
                      3};
    second.parameters.texts[0] = QStringLiteral("0.14");
    second.parameters.texts[1] = QStringLiteral("17");
    second.seed = 1897076399955121;
    return {first, second};
}

constexpr std::uint64_t Runs = 24;

const FigureSummary& Figure(const BatchSummary& summary, const std::string& name) {
    static thread_local std::vector<FigureSummary> figures;
    figures = summary.figures();
    return figures.at(static_cast<std::size_t>(FigureIndex(name)));
}

TEST(AnswerKey, HasARowForEveryStudentTaskPointAndFigureInThatOrder) {
    const std::vector<Variant> course = Course();
    const KeyResult key = ComputeKey(course, Runs, {.jobs = 2});
    ASSERT_TRUE(key.complete);

    std::size_t at = 0;
    for (const Variant& variant : course) {
        for (const TaskPlan& task : variant.tasks) {
            const QString parameter =
                task.parameter ? ParameterOption(*task.parameter) : QStringLiteral("runs");
            for (const QString& value : task.values) {
                for (const std::string& figure : TaskFigures(task.task)) {
                    ASSERT_LT(at, key.rows.size());
                    const KeyRow& row = key.rows[at++];
                    EXPECT_EQ(row.student, variant.student.id);
                    EXPECT_EQ(row.name, variant.student.name);
                    EXPECT_EQ(row.group, variant.student.group);
                    EXPECT_EQ(row.task, task.task);
                    EXPECT_EQ(row.parameter, parameter);
                    EXPECT_EQ(row.value, value);
                    EXPECT_EQ(row.figure, figure);
                    EXPECT_EQ(row.runs, Runs);
                    EXPECT_EQ(row.seed, KeySeed(variant));
                    EXPECT_LE(row.low, row.mean) << figure;
                    EXPECT_GE(row.high, row.mean) << figure;
                }
            }
        }
    }
    EXPECT_EQ(at, key.rows.size());
    // 5 values of P by 3 figures, 5 of Lambda1, 2 by 3 with and without failures, 3 numbers of runs.
    EXPECT_EQ(key.rows.size(), 2U * (15 + 5 + 6 + 3));
}

TEST(AnswerKey, IsTheSameByteForByteOnOneThreadAndOnThree) {
    const std::vector<Variant> course = Course();
    std::uint64_t lastFinished = 0;
    std::uint64_t lastTotal = 0;
    KeyControl three{.jobs = 3};
    three.progress = [&](std::uint64_t finished, std::uint64_t total) {
        lastFinished = finished;
        lastTotal = total;
    };
    const QByteArray one = KeyCsv(ComputeKey(course, Runs, {.jobs = 1}).rows);
    EXPECT_EQ(one, KeyCsv(ComputeKey(course, Runs, three).rows));
    // The progress counts every run of every student's distinct points.
    const std::uint64_t points = KeyPoints(course[0]).size() + KeyPoints(course[1]).size();
    EXPECT_EQ(lastTotal, points * Runs);
    EXPECT_EQ(lastFinished, lastTotal);
}

// The variant's own fields are a point of task 4 (failures on) and of task
// 5, and of tasks 2 and 3 where its P and Lambda1 are in their lists: a
// point the tasks share is run once.
TEST(AnswerKey, RunsAPointTheTasksShareOnce) {
    const Variant variant = Course()[0];
    const std::vector<ModelParameters> points = KeyPoints(variant);
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            EXPECT_FALSE(points[i].texts == points[j].texts && points[i].failures == points[j].failures)
                << i << " and " << j;
        }
    }
    std::size_t taskPoints = 0;
    for (const TaskPlan& task : variant.tasks) {
        taskPoints += task.parameter ? static_cast<std::size_t>(task.values.size()) : 1;
    }
    EXPECT_LT(points.size(), taskPoints);
}

// Each task's points run as the series window would run them, from the
// key's seed: every reference is the series' own mean and interval, to the
// bit. Task 5's rows all hold the variant's own point, the reference's
// interval.
TEST(AnswerKey, AgreesWithASeriesRunOnItsOwnAtTheKeysSeed) {
    const Variant variant = Course()[1];
    const KeyResult key = ComputeKey({variant}, Runs, {.jobs = 2});

    int tasks = 0;
    for (const TaskPlan& task : variant.tasks) {
        if (!task.parameter) {
            continue;
        }
        ++tasks;
        SeriesPlan plan;
        plan.base = variant.parameters;
        plan.formats.decimalSeparator = u'.';
        plan.axes.push_back({*task.parameter, {ParameterOption(*task.parameter), task.values}});
        plan.runsPerPoint = Runs;
        plan.seed = KeySeed(variant);
        const SeriesResult series = RunSeries(plan.runs());
        ASSERT_EQ(series.points.size(), static_cast<std::size_t>(task.values.size()));

        std::vector<const KeyRow*> rows;
        for (const KeyRow& row : key.rows) {
            if (row.task == task.task) {
                rows.push_back(&row);
            }
        }
        const std::vector<std::string>& figures = TaskFigures(task.task);
        ASSERT_EQ(rows.size(), series.points.size() * figures.size()) << task.task;
        for (std::size_t at = 0; at < rows.size(); ++at) {
            const std::size_t point = at / figures.size();
            const FigureSummary& figure = Figure(series.points[point], figures[at % figures.size()]);
            ASSERT_TRUE(figure.ci95);
            EXPECT_EQ(rows[at]->value, task.values[static_cast<qsizetype>(point)]);
            EXPECT_EQ(rows[at]->mean, figure.mean) << task.task << " " << at;
            EXPECT_EQ(rows[at]->low, figure.ci95->first) << task.task << " " << at;
            EXPECT_EQ(rows[at]->high, figure.ci95->second) << task.task << " " << at;
        }
    }
    EXPECT_EQ(tasks, 3);

    SeriesRuns own;
    own.points.push_back({variant.parameters, ReadValues(variant.parameters, u'.'), {}});
    own.runsPerPoint = Runs;
    own.seed = KeySeed(variant);
    const FigureSummary reserve = Figure(RunSeries(own).points.at(0), "reservePercent");
    int spread = 0;
    for (const KeyRow& row : key.rows) {
        if (row.task == 5) {
            ++spread;
            EXPECT_EQ(row.parameter, QStringLiteral("runs"));
            EXPECT_EQ(row.mean, reserve.mean) << row.value.toStdString();
            EXPECT_EQ(row.low, reserve.ci95->first);
            EXPECT_EQ(row.high, reserve.ci95->second);
        }
    }
    EXPECT_EQ(spread, 3);
}

// The key's runs are not the student's: from the student's own seed the
// same point gives other figures.
TEST(AnswerKey, DrawsFromAStreamOfItsOwnNotTheStudents) {
    const std::vector<Variant> course = Course();
    std::vector<std::uint64_t> seeds;
    for (const Variant& variant : course) {
        const std::uint64_t seed = KeySeed(variant);
        EXPECT_NE(seed, variant.seed);
        EXPECT_LT(seed, std::uint64_t{1} << 53);
        EXPECT_EQ(seed, KeySeed(variant));
        seeds.push_back(seed);
    }
    EXPECT_NE(seeds[0], seeds[1]);

    const Variant& variant = course[0];
    SeriesRuns runs;
    runs.points.push_back({variant.parameters, ReadValues(variant.parameters, u'.'), {}});
    runs.runsPerPoint = Runs;
    runs.seed = variant.seed;
    const double studentMean = Figure(RunSeries(runs).points.at(0), "modelTime").mean;
    runs.seed = KeySeed(variant);
    const double keyMean = Figure(RunSeries(runs).points.at(0), "modelTime").mean;
    EXPECT_NE(studentMean, keyMean);
}

// The CSV: the header, a name with the separator and quotes kept whole,
// numbers that read back to the same double, and an absent value as an
// empty cell.
TEST(AnswerKey, IsWrittenAsCsvThatReadsBackToTheSameRows) {
    KeyRow row;
    row.student = QStringLiteral("2021001");
    row.name = QStringLiteral("Иванов, Иван \"мл.\"");
    row.group = QStringLiteral("ИВТ-21");
    row.task = 3;
    row.parameter = QStringLiteral("lambda1");
    row.value = QStringLiteral("0.08");
    row.figure = "meanQueueA";
    row.runs = 10000;
    row.mean = 1.0 / 3.0;
    row.low = 0.1 + 0.2;
    row.high = 2.5e-7;
    row.seed = 8091757244820392;
    KeyRow absent = row;
    absent.name = QStringLiteral("Петрова Мария");
    absent.mean = std::numeric_limits<double>::quiet_NaN();

    const QByteArray bytes = KeyCsv({row, absent});
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u'\n');
    ASSERT_EQ(lines.size(), 4); // the header, two rows, and nothing after the last line feed
    EXPECT_EQ(lines[0],
              QStringLiteral("student,name,group,task,parameter,value,figure,runs,mean,low,high,seed"));
    EXPECT_TRUE(lines[1].startsWith(
        QStringLiteral("2021001,\"Иванов, Иван \"\"мл.\"\"\",ИВТ-21,3,lambda1,0.08,meanQueueA,10000,")))
        << lines[1].toStdString();
    const QStringList numbers = lines[1].section(u',', -4).split(u',');
    ASSERT_EQ(numbers.size(), 4);
    EXPECT_EQ(std::strtod(numbers[0].toLatin1().constData(), nullptr), row.mean);
    EXPECT_EQ(std::strtod(numbers[1].toLatin1().constData(), nullptr), row.low);
    EXPECT_EQ(std::strtod(numbers[2].toLatin1().constData(), nullptr), row.high);
    EXPECT_EQ(numbers[3], QStringLiteral("8091757244820392"));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",10000,,"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].isEmpty());
}

} // namespace
} // namespace packetsim::test
