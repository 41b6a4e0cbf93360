#include "course/TaskAnswer.h"

#include "PrintQString.h"
#include "experiments/Figures.h"
#include "experiments/SeriesInput.h"
#include "model/ModelWindow.h"

#include <gtest/gtest.h>

using namespace packetsim;

namespace {

constexpr auto EP = static_cast<std::size_t>(Field::EP);
constexpr auto Paket = static_cast<std::size_t>(Field::Paket);

// A short series of the window's defaults with few packets, so that it runs at once.
CheckedSeries Table(const QString& item, const std::vector<std::pair<std::size_t, QString>>& axes,
                    std::uint64_t runs) {
    CheckedSeries table;
    table.item = item;
    table.verdict = Verdict::Genuine;
    table.ownVariant = true;
    table.plan.base = ModelParameters::defaults();
    table.plan.base.texts[Paket] = QStringLiteral("30");
    table.plan.formats = LocaleFormats::defaults();
    for (QString& text : table.plan.base.texts) {
        text.replace(u'.', table.plan.formats.decimalSeparator);
    }
    for (const auto& [parameter, values] : axes) {
        table.plan.axes.push_back(ReadSeriesAxis(parameter, values, table.plan.formats.decimalSeparator));
    }
    table.plan.runsPerPoint = runs;
    table.plan.seed = 7;
    table.result = RunSeries(table.plan.runs());
    return table;
}

void ExpectSameSummaries(const AnswerPoint& point, const BatchSummary& summary) {
    const std::vector<FigureSummary> figures = summary.figures();
    ASSERT_EQ(point.figures.size(), figures.size());
    for (std::size_t k = 0; k < figures.size(); ++k) {
        SCOPED_TRACE(Figures()[k].name);
        EXPECT_EQ(point.figures[k].count, figures[k].count);
        if (std::isnan(figures[k].mean)) {
            EXPECT_TRUE(std::isnan(point.figures[k].mean));
        } else {
            EXPECT_EQ(point.figures[k].mean, figures[k].mean);
        }
    }
}

TEST(TaskAnswer, TakesEachPointOfASeries) {
    const CheckedSeries table = Table(QStringLiteral("table 1"), {{EP, QStringLiteral("5, 10")}}, 3);
    const TaskAnswer answer = AnswerOfSeries(table);
    EXPECT_EQ(answer.parameter, QStringLiteral("capacityP"));
    EXPECT_EQ(answer.item, QStringLiteral("table 1"));
    EXPECT_EQ(answer.verdict, Verdict::Genuine);
    ASSERT_EQ(answer.points.size(), 2u);
    EXPECT_EQ(answer.points[0].value, QStringLiteral("5"));
    EXPECT_EQ(answer.points[1].value, QStringLiteral("10"));
    ExpectSameSummaries(answer.points[0], table.result.points[0]);
    ExpectSameSummaries(answer.points[1], table.result.points[1]);
    EXPECT_EQ(answer.points[0].figures[static_cast<std::size_t>(FigureIndex("reservePercent"))].count, 3u);
}

// A second parameter (task 3's «Пакетов всего») answers at the field's own value.
TEST(TaskAnswer, TakesTheFieldsOwnValueOfASecondParameter) {
    const CheckedSeries table = Table(QStringLiteral("table 2"),
                                      {{EP, QStringLiteral("5, 10")}, {Paket, QStringLiteral("20, 30")}}, 2);
    const TaskAnswer answer = AnswerOfSeries(table);
    ASSERT_EQ(answer.points.size(), 2u);
    EXPECT_EQ(answer.points[0].value, QStringLiteral("5"));
    EXPECT_EQ(answer.points[1].value, QStringLiteral("10"));
    ExpectSameSummaries(answer.points[0], table.result.points[1]); // P = 5, 30 packets
    ExpectSameSummaries(answer.points[1], table.result.points[3]);

    const CheckedSeries elsewhere = Table(
        QStringLiteral("table 3"), {{EP, QStringLiteral("5, 10")}, {Paket, QStringLiteral("20, 40")}}, 2);
    EXPECT_TRUE(AnswerOfSeries(elsewhere).points.empty());
}

// Tables of one point each join into one answer over their runs a point.
TEST(TaskAnswer, JoinsTablesOfOnePointByTheirRuns) {
    CheckedSeries edited = Table(QStringLiteral("table 4"), {{EP, QStringLiteral("5")}}, 4);
    edited.verdict = Verdict::Edited;
    edited.reason = QStringLiteral("строка 2 отличается");
    const std::vector<CheckedSeries> tables{
        Table(QStringLiteral("table 1"), {{EP, QStringLiteral("5, 10")}}, 2),
        Table(QStringLiteral("table 2"), {{EP, QStringLiteral("5")}}, 4),
        Table(QStringLiteral("table 3"), {{EP, QStringLiteral("5")}}, 2),
        edited,
    };
    const std::vector<TaskAnswer> answers = TaskAnswers(tables);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].parameter, QStringLiteral("capacityP"));
    EXPECT_EQ(answers[0].item, QStringLiteral("table 1"));
    const TaskAnswer& runs = answers[1];
    EXPECT_EQ(runs.parameter, QString::fromLatin1(RunsParameter));
    EXPECT_EQ(runs.verdict, Verdict::Genuine); // the genuine table of four runs, not the edited one
    EXPECT_EQ(runs.item, QStringLiteral("table 3, table 2"));
    ASSERT_EQ(runs.points.size(), 2u);
    EXPECT_EQ(runs.points[0].value, QStringLiteral("2"));
    EXPECT_EQ(runs.points[1].value, QStringLiteral("4"));
    ExpectSameSummaries(runs.points[1], tables[1].result.points[0]);

    const std::vector<TaskAnswer> alone = TaskAnswers({edited});
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].verdict, Verdict::Edited);
    EXPECT_EQ(alone[0].reason, QStringLiteral("table 4: строка 2 отличается"));
}

} // namespace
