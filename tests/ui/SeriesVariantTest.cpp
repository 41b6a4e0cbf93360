// «Серия прогонов» with a student's variant: «Задание» puts each task's
// parameter, values and runs into the fields, the seed is the variant's, a
// variant opened later updates the window, and the student's own changes
// show as «свои значения». Without a variant the window has no such box.

#include "MainWindowFixture.h"
#include "SeriesWindowDriver.h"
#include "course/Variant.h"
#include "support/StudentVariant.h"
#include "ui/SeriesTasks.h"
#include "ui/SeriesWindow.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <string>

namespace packetsim::test {
namespace {

constexpr auto EP = static_cast<std::size_t>(Field::EP);
constexpr auto T1 = static_cast<std::size_t>(Field::T1);
constexpr auto Paket = static_cast<std::size_t>(Field::Paket);

// Values unlike the assignment's, so that only the variant can have put them there.
Variant SampleVariant() {
    Variant variant = SokolovaVariant();
    variant.parameters.texts[T1] = QStringLiteral("0.13");
    variant.parameters.texts[EP] = QStringLiteral("12");
    variant.seed = 4015279021370121;
    variant.tasks = {
        {2, EP, {QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("12")}, 0},
        {3, T1, {QStringLiteral("0.15"), QStringLiteral("0.11"), QStringLiteral("0.07")}, 0},
        {4, FailuresParameter, {QStringLiteral("on"), QStringLiteral("off")}, 0},
        {5, std::nullopt, {QStringLiteral("10"), QStringLiteral("50"), QStringLiteral("200")}, 0}};
    return variant;
}

const QStringList SampleLabels{
    QStringLiteral("Задание 2: Ёмкость P"),   QStringLiteral("Задание 3: Lambda1"),
    QStringLiteral("Задание 4: Сбои"),        QStringLiteral("Задание 5: 10 прогонов"),
    QStringLiteral("Задание 5: 50 прогонов"), QStringLiteral("Задание 5: 200 прогонов"),
    QStringLiteral("свои значения")};

class SeriesVariantTest : public MainWindowTest {
  protected:
    SeriesWindow& series() { return main().series(); }
    QComboBox& taskBox() { return SeriesWidget<QComboBox>(series(), "SeriesTask"); }
    QComboBox& parameterBox() { return SeriesWidget<QComboBox>(series(), "SeriesParameter"); }
    QComboBox& secondBox() { return SeriesWidget<QComboBox>(series(), "SecondSeriesParameter"); }
    QLineEdit& values() { return SeriesWidget<QLineEdit>(series(), "SeriesValues"); }
    QSpinBox& runs() { return SeriesWidget<QSpinBox>(series(), "SeriesRuns"); }
    QLineEdit& seed() { return SeriesWidget<QLineEdit>(series(), "SeriesSeed"); }
    QStringList taskLabels() {
        QStringList labels;
        for (int k = 0; k < taskBox().count(); ++k) {
            labels.append(taskBox().itemText(k));
        }
        return labels;
    }
    // Every field away from what any task would put there.
    void scramble() {
        Choose(series(), static_cast<std::size_t>(Field::T6), QStringLiteral("30, 40"));
        ChooseSecond(series(), Paket, QStringLiteral("200, 400"));
        SetRunsPerPoint(series(), 7);
        SetPrecision(series(), 5.0);
    }
};

struct TaskCase {
    int choice;
    int task;
    std::size_t parameter;
    const char* values; // as the field shows them
    bool valuesEnabled;
    int runs;
    std::size_t points;
};

class SeriesTaskCaseTest : public SeriesVariantTest, public ::testing::WithParamInterface<TaskCase> {};

// The main window's «Ёмкость P» is the variant's 12: task 5 runs one point there.
INSTANTIATE_TEST_SUITE_P(Tasks, SeriesTaskCaseTest,
                         ::testing::Values(TaskCase{0, 2, EP, "4, 8, 12", true, 20, 3},
                                           TaskCase{1, 3, T1, "0,15; 0,11; 0,07", true, 20, 3},
                                           TaskCase{2, 4, FailuresParameter, "", false, 20, 2},
                                           TaskCase{3, 5, EP, "12", true, 10, 1},
                                           TaskCase{4, 5, EP, "12", true, 50, 1},
                                           TaskCase{5, 5, EP, "12", true, 200, 1}),
                         [](const ::testing::TestParamInfo<TaskCase>& info) {
                             return "Task" + std::to_string(info.param.task) + "Runs" +
                                    std::to_string(info.param.runs);
                         });

TEST_P(SeriesTaskCaseTest, ChoosingATaskPutsItIntoTheFields) {
    const TaskCase& task = GetParam();
    createMainWindow();
    main().openVariant(SampleVariant());
    ASSERT_EQ(taskLabels(), SampleLabels);
    scramble();
    EXPECT_EQ(taskBox().currentIndex(), 6) << "the scrambled fields are the student's own";
    taskBox().setCurrentIndex(task.choice);

    EXPECT_EQ(parameterBox().currentIndex(), static_cast<int>(task.parameter));
    EXPECT_EQ(values().text(), QString::fromUtf8(task.values));
    EXPECT_EQ(values().isEnabled(), task.valuesEnabled);
    EXPECT_EQ(secondBox().currentIndex(), 0);
    EXPECT_EQ(runs().value(), task.runs);
    EXPECT_EQ(series().currentTask(), task.task);
    EXPECT_EQ(taskBox().currentIndex(), task.choice) << "the fields hold the task";
    // What Start would run: the task's points, its runs, the variant's seed.
    const SeriesPlan plan = series().plan();
    ASSERT_EQ(plan.axes.size(), 1u);
    EXPECT_EQ(plan.axes[0].parameter, task.parameter);
    EXPECT_EQ(plan.axes[0].axis.values.size(), task.points);
    EXPECT_EQ(plan.runsPerPoint, static_cast<std::uint64_t>(task.runs));
    EXPECT_FALSE(plan.precision.has_value());
    EXPECT_EQ(plan.seed, 4015279021370121u);
}

TEST_F(SeriesVariantTest, OpeningAVariantTakesItsFirstTaskAndSeed) {
    createMainWindow();
    main().openVariant(SampleVariant());
    // The window is made after the variant was opened, and follows it all the same.
    series().show();
    EXPECT_TRUE(taskBox().isVisible());
    EXPECT_EQ(taskBox().currentIndex(), 0);
    EXPECT_EQ(parameterBox().currentIndex(), static_cast<int>(EP));
    EXPECT_EQ(values().text(), QStringLiteral("4, 8, 12"));
    EXPECT_EQ(seed().text(), QStringLiteral("4015279021370121"));
    // A parameter a task varies, chosen by hand, starts from the task's values.
    parameterBox().setCurrentIndex(static_cast<int>(T1));
    EXPECT_EQ(values().text(), QStringLiteral("0,15; 0,11; 0,07"));
    EXPECT_EQ(series().currentTask(), 3);
    // One no task varies starts empty, as without a variant.
    parameterBox().setCurrentIndex(static_cast<int>(Field::T6));
    EXPECT_EQ(values().text(), QString());
    EXPECT_EQ(series().currentTask(), std::nullopt);
}

TEST_F(SeriesVariantTest, AVariantOpenedWithTheWindowOpenUpdatesIt) {
    createMainWindow();
    series().show();
    EXPECT_FALSE(taskBox().isVisible());
    scramble();
    SetSeed(series(), 77);
    main().openVariant(SampleVariant());
    EXPECT_TRUE(taskBox().isVisible());
    EXPECT_EQ(taskLabels(), SampleLabels);
    EXPECT_EQ(series().currentTask(), 2);
    EXPECT_EQ(parameterBox().currentIndex(), static_cast<int>(EP));
    EXPECT_EQ(values().text(), QStringLiteral("4, 8, 12"));
    EXPECT_EQ(secondBox().currentIndex(), 0);
    EXPECT_EQ(runs().value(), AssignmentRunsPerPoint);
    EXPECT_EQ(seed().text(), QStringLiteral("4015279021370121"));

    // Another student's variant, with other tasks, replaces the first.
    Variant other = SampleVariant();
    other.student.id = QStringLiteral("2021008");
    other.seed = 99;
    other.tasks = {{3, T1, {QStringLiteral("0.14"), QStringLiteral("0.09")}, 0},
                   {5, std::nullopt, {QStringLiteral("30")}, 0}};
    main().openVariant(other);
    EXPECT_EQ(taskLabels(),
              (QStringList{QStringLiteral("Задание 3: Lambda1"), QStringLiteral("Задание 5: 30 прогонов"),
                           QStringLiteral("свои значения")}));
    EXPECT_EQ(series().currentTask(), 3);
    EXPECT_EQ(parameterBox().currentIndex(), static_cast<int>(T1));
    EXPECT_EQ(values().text(), QStringLiteral("0,14; 0,09"));
    EXPECT_EQ(seed().text(), QStringLiteral("99"));

    // A template with no tasks: nothing to offer, the seed is the variant's still.
    other.tasks.clear();
    other.seed = 5;
    main().openVariant(other);
    EXPECT_FALSE(taskBox().isVisible());
    EXPECT_EQ(series().currentTask(), std::nullopt);
    EXPECT_EQ(values().text(), QStringLiteral("0,14; 0,09")) << "the fields are left as they were";
    EXPECT_EQ(seed().text(), QStringLiteral("5"));
}

// The student may change anything; the box then says the values are theirs,
// and says the task again when the fields hold it again, however typed.
TEST_F(SeriesVariantTest, TheBoxShowsTheTaskTheFieldsHold) {
    createMainWindow();
    main().openVariant(SampleVariant());
    series().show();
    const struct {
        const char* what;
        std::function<void()> change;
        std::optional<int> task;
        int shown;
    } steps[] = {
        {"another value", [&] { values().setText(QStringLiteral("4, 8, 16")); }, std::nullopt, 6},
        {"the task's values as a range", [&] { values().setText(QStringLiteral("4:12:4")); }, 2, 0},
        {"more runs, which task 2 leaves open", [&] { SetRunsPerPoint(series(), 200); }, 2, 0},
        {"a second parameter", [&] { ChooseSecond(series(), Paket, QStringLiteral("200, 400")); },
         std::nullopt, 6},
        {"no second parameter", [&] { ChooseSecond(series(), std::nullopt); }, 2, 0},
        {"Lambda1 with the task's values", [&] { Choose(series(), T1, QStringLiteral("0,15; 0,110; 0.07")); },
         3, 1},
        {"the failures", [&] { parameterBox().setCurrentIndex(static_cast<int>(FailuresParameter)); }, 4, 2},
        {"one point at the window's P, 50 runs",
         [&] {
             Choose(series(), EP, QStringLiteral("12"));
             SetRunsPerPoint(series(), 50);
         },
         5, 4},
        {"one point elsewhere", [&] { values().setText(QStringLiteral("13")); }, std::nullopt, 6},
        {"the window's Lambda1, 10 runs",
         [&] {
             Choose(series(), T1, QStringLiteral("0.13")); // "0,13" would be the list of 0 and 13
             SetRunsPerPoint(series(), 10);
         },
         5, 3},
        {"a run count no task has", [&] { SetRunsPerPoint(series(), 11); }, std::nullopt, 6},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(series().currentTask(), step.task);
        EXPECT_EQ(taskBox().currentIndex(), step.shown);
    }
    // «свои значения» chosen leaves the fields as they are, and so still the task's.
    Choose(series(), EP, QStringLiteral("4, 8, 12"));
    ASSERT_EQ(series().currentTask(), 2);
    taskBox().setCurrentIndex(6);
    EXPECT_EQ(values().text(), QStringLiteral("4, 8, 12"));
    EXPECT_EQ(runs().value(), 11);
    EXPECT_EQ(series().currentTask(), 2);
    values().setText(QStringLiteral("4, 8"));
    EXPECT_EQ(series().currentTask(), std::nullopt);
    EXPECT_EQ(taskBox().currentIndex(), 6);
}

TEST_F(SeriesVariantTest, WithoutAVariantTheBoxTakesNoRoomAndNoFocus) {
    createMainWindow();
    series().show();
    series().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&series()));
    EXPECT_FALSE(taskBox().isVisible());
    EXPECT_FALSE(SeriesWidget<QLabel>(series(), "taskLabel").isVisible());
    EXPECT_EQ(series().currentTask(), std::nullopt);
    // The first parameter's row is at the top, where the box's row stands with a variant.
    const int firstRow = parameterBox().y();
    parameterBox().setFocus();
    QTest::keyClick(&parameterBox(), Qt::Key_Backtab);
    EXPECT_NE(series().focusWidget(), &taskBox());

    // The window's own defaults stay the assignment's, its seed the clock's.
    EXPECT_EQ(parameterBox().currentIndex(), static_cast<int>(EP));
    EXPECT_EQ(values().text(), QStringLiteral("5:25:5"));
    EXPECT_EQ(runs().value(), AssignmentRunsPerPoint);

    main().openVariant(SampleVariant());
    QApplication::processEvents();
    EXPECT_EQ(taskBox().y(), firstRow);
    EXPECT_GE(parameterBox().y(), firstRow + taskBox().height());
    // With a variant the box is first in the tab order, named for a screen reader.
    parameterBox().setFocus();
    QTest::keyClick(&parameterBox(), Qt::Key_Backtab);
    EXPECT_EQ(series().focusWidget(), &taskBox());
    QTest::keyClick(&taskBox(), Qt::Key_Tab);
    EXPECT_EQ(series().focusWidget(), &parameterBox());
    EXPECT_FALSE(taskBox().accessibleName().isEmpty());
    const auto& label = SeriesWidget<QLabel>(series(), "taskLabel");
    EXPECT_EQ(label.buddy(), &taskBox());
    EXPECT_TRUE(label.text().contains(u'&'));
}

TEST(SeriesTaskChoices, AreOneForAParameterAndOneForEachCountOfRuns) {
    const std::vector<TaskPlan> tasks{
        {2, EP, {}, 0}, // values left to the student
        {5, std::nullopt, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("21")}, 0},
        {6, std::nullopt, {}, 0},
        {7, T1, {QStringLiteral("0.1")}, 0},
    };
    const std::vector<SeriesTaskChoice> choices = SeriesTaskChoices(tasks, u',');
    QStringList labels;
    for (const SeriesTaskChoice& choice : choices) {
        labels.append(choice.label);
    }
    EXPECT_EQ(
        labels,
        (QStringList{QStringLiteral("Задание 2: Ёмкость P"), QStringLiteral("Задание 5: 1 прогон"),
                     QStringLiteral("Задание 5: 2 прогона"), QStringLiteral("Задание 5: 21 прогон"),
                     QStringLiteral("Задание 6: повтор прогона"), QStringLiteral("Задание 7: Lambda1")}));
    ASSERT_EQ(choices.size(), 6u);
    EXPECT_EQ(choices[1].runs, 1);
    EXPECT_EQ(choices[4].runs, std::nullopt);
    EXPECT_EQ(choices[5].values, QStringList{QStringLiteral("0,1")});
    // Values left to the student: any of that parameter.
    EXPECT_TRUE(HoldsChoice(choices[0], {EP, QStringLiteral("1, 2"), false, 3, QStringLiteral("10"), u','}));
    // A repeat with no count: one point at the window's value, any runs.
    EXPECT_TRUE(HoldsChoice(choices[4], {T1, QStringLiteral("0.1"), false, 3, QStringLiteral("0,10"), u','}));
    EXPECT_FALSE(HoldsChoice(choices[4], {T1, QStringLiteral("0,1"), false, 3, QStringLiteral("0,2"), u','}));
    EXPECT_FALSE(
        HoldsChoice(choices[4], {T1, QStringLiteral("0,1; 0,2"), false, 3, QStringLiteral("0,1"), u','}));
    EXPECT_FALSE(HoldsChoice(choices[4], {T1, QStringLiteral("x"), false, 3, QStringLiteral("0,1"), u','}));
    EXPECT_FALSE(HoldsChoice(choices[4], {FailuresParameter, {}, false, 3, {}, u','}));
    EXPECT_EQ(ValuesText({QStringLiteral("0,1"), QStringLiteral("2")}), QStringLiteral("0,1; 2"));
    EXPECT_EQ(ValuesText({QStringLiteral("0.1"), QStringLiteral("2")}), QStringLiteral("0.1, 2"));
}

} // namespace
} // namespace packetsim::test
