// The theory beside a series: which run figures it speaks of and at which
// parameters, the verdict against the simulated interval, the table's
// theory columns, the curves over the means and the sentence on where the
// two part.

#include "experiments/SeriesTheory.h"

#include "experiments/Figures.h"
#include "experiments/NumberFormat.h"
#include "experiments/SeriesView.h"
#include "experiments/TheoryNote.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace packetsim::test {
namespace {

const auto QueueA = static_cast<std::size_t>(FigureIndex("meanQueueA"));
const auto LoadAB1 = static_cast<std::size_t>(FigureIndex("utilisationAB1"));
const auto Reserve = static_cast<std::size_t>(FigureIndex("reservePercent"));
const auto Delivered = static_cast<std::size_t>(FigureIndex("delivered"));

// Saturated (ρ ≈ 1.05, no steady queue) and light (ρ ≈ 0.27).
const SweepAxis Lambdas{QStringLiteral("lambda1"), {"0.1", "0.4"}};
const SweepAxis Packets{QStringLiteral("packets"), {"200", "400"}};

std::vector<PointSetting> Points(const std::vector<SweepAxis>& axes) {
    std::vector<std::size_t> parameters;
    for (const SweepAxis& axis : axes) {
        parameters.push_back(*ParameterOfOption(axis.name));
    }
    std::vector<PointSetting> points =
        GridPoints({ModelParameters::defaults(), {}, {}}, SweepGrid(axes), parameters);
    for (PointSetting& point : points) {
        point.values = ReadValues(point.parameters, u'.');
    }
    return points;
}

double TheoryAt(const PointSetting& point, std::size_t figure) {
    for (const FigureTheory& theory : PointTheory(point)) {
        if (theory.figure == figure) {
            return theory.theory.value.value_or(std::numeric_limits<double>::quiet_NaN());
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// Two runs a point, every figure at `centre(point, figure)` ± `spread`, so
// that the interval is centre ± 12.7 spread.
SeriesView MakeView(const std::vector<SweepAxis>& axes,
                    const std::function<double(const PointSetting&, std::size_t)>& centre, double spread) {
    SeriesRuns runs;
    runs.points = Points(axes);
    runs.runsPerPoint = 2;
    runs.seed = 3;
    runs.formats.decimalSeparator = u',';
    SeriesResult result;
    for (const PointSetting& point : runs.points) {
        BatchSummary summary;
        for (const double sign : {-1.0, 1.0}) {
            std::vector<double> figures(Figures().size());
            for (std::size_t figure = 0; figure < figures.size(); ++figure) {
                figures[figure] = centre(point, figure) + sign * spread;
            }
            summary.add(true, figures);
            ++result.runsDone;
        }
        result.points.push_back(summary);
    }
    result.runsPlanned = result.runsDone;
    return SeriesView(axes, runs, result);
}

// Where the theory has a value the runs sit `offset` from it; elsewhere at 1.
std::function<double(const PointSetting&, std::size_t)> Off(double offset) {
    return [offset](const PointSetting& point, std::size_t figure) {
        const double theory = TheoryAt(point, figure);
        return std::isnan(theory) ? 1.0 : theory + offset;
    };
}

TEST(SeriesTheory, SpeaksOfQueueAAndTheLinksAtThePointsParameters) {
    EXPECT_EQ(TheoryIdOf(QueueA), QStringLiteral("queueA.length.allenCunneen"));
    EXPECT_EQ(TheoryIdOf(Reserve), QStringLiteral("reserve.share"));
    EXPECT_EQ(TheoryIdOf(static_cast<std::size_t>(FigureIndex("meanQueueB"))), QStringLiteral("queueB.mean"));
    EXPECT_TRUE(TheoryIdOf(Delivered).isEmpty());
    EXPECT_TRUE(TheoryIdOf(Figures().size()).isEmpty());
    ASSERT_EQ(TheoryFigureIndexes().size(), 7u);

    std::vector<PointSetting> points = Points({Lambdas});
    points[1].parameters.texts[static_cast<std::size_t>(Field::T3)] = QStringLiteral("31");
    points[1].parameters.texts[static_cast<std::size_t>(Field::T4)] = QStringLiteral("-2.5");
    points[1].parameters.failures = false;
    points[1].values = ReadValues(points[1].parameters, u'.');
    const TheoryInput input = PointTheoryInput(points[1]);
    EXPECT_DOUBLE_EQ(input.lambda1, 0.4);
    EXPECT_EQ(input.t3, 31u);
    EXPECT_DOUBLE_EQ(input.t4, -2.5);
    EXPECT_EQ(input.packetTotal, 200u);
    EXPECT_FALSE(input.failures);

    // Each figure is the theory's own at the point's parameters.
    for (const PointSetting& point : points) {
        const auto figures = TheoryFigures(PointTheoryInput(point));
        for (const FigureTheory& theory : PointTheory(point)) {
            const TheoryFigure* own = FindFigure(figures, TheoryIdOf(theory.figure));
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(theory.theory.value, own->value) << Figures()[theory.figure].name;
            EXPECT_EQ(theory.theory.kind, own->kind) << Figures()[theory.figure].name;
        }
    }
    // Past saturation queue A has no steady mean, and both AB links are always busy.
    EXPECT_TRUE(std::isnan(TheoryAt(points[0], QueueA)));
    EXPECT_EQ(TheoryAt(points[0], LoadAB1), 1.0);
    EXPECT_GT(TheoryAt(points[1], QueueA), 0.0);
}

TEST(SeriesTheory, VerdictHoldsTheValueToTheInterval) {
    FigureSummary simulated{10, 5.0, 1.0, std::pair(4.0, 6.0)};
    FigureSummary single{1, 5.0, std::numeric_limits<double>::quiet_NaN(), std::nullopt};
    const struct {
        std::optional<double> value;
        const FigureSummary& summary;
        TheoryVerdict verdict;
    } cases[] = {
        {5.0, simulated, TheoryVerdict::Inside},
        {4.0, simulated, TheoryVerdict::Inside}, // the ends belong to the interval
        {6.0, simulated, TheoryVerdict::Inside},
        {3.99, simulated, TheoryVerdict::Outside},
        {6.01, simulated, TheoryVerdict::Outside},
        {5.0, single, TheoryVerdict::NoInterval},
        {std::nullopt, simulated, TheoryVerdict::NoValue},
        {std::numeric_limits<double>::infinity(), simulated, TheoryVerdict::NoValue},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VerdictOf(c.value, c.summary), c.verdict) << c.value.value_or(-1);
    }
    EXPECT_EQ(VerdictText(TheoryVerdict::Outside), QStringLiteral("вне интервала"));
    EXPECT_TRUE(VerdictText(TheoryVerdict::NoValue).isEmpty());
}

TEST(SeriesTheory, TableHasATheoryRowUnderEachFigureItSpeaksOf) {
    // The runs sit just above the theory: inside their interval of ± 12.7·0.001.
    const SeriesView view = MakeView({Lambdas}, Off(0.001), 0.001);
    const SeriesTableCells plain = view.cells({});
    EXPECT_EQ(plain.rowHeaders.size(), static_cast<qsizetype>(Figures().size())) << "no theory unless asked";
    const SeriesTableCells cells = view.cells({}, WithTheory::Yes);
    ASSERT_EQ(cells.columns.size(), 2u);
    const auto rows = static_cast<qsizetype>(Figures().size() + TheoryFigureIndexes().size());
    ASSERT_EQ(cells.rowHeaders.size(), rows);
    // The row under a figure: its theory; the figures' own cells unchanged.
    const auto row = [&cells](std::size_t figure) {
        return cells.rowHeaders.indexOf(FigureLabel(Figures()[figure].name));
    };
    for (const std::size_t figure : {QueueA, LoadAB1, Reserve}) {
        EXPECT_EQ(cells.rowHeaders.value(row(figure) + 1),
                  QStringLiteral("теория: ") + FigureLabel(Figures()[figure].name));
    }
    EXPECT_NE(cells.rowHeaders.value(row(Delivered) + 1).left(7), QStringLiteral("теория:"));
    for (std::size_t column = 0; column < 2; ++column) {
        ASSERT_EQ(cells.columns[column].size(), rows);
        EXPECT_EQ(cells.columns[column][row(Delivered)],
                  plain.columns[column][static_cast<qsizetype>(Delivered)]);
        EXPECT_EQ(cells.columns[column][row(QueueA)], plain.columns[column][static_cast<qsizetype>(QueueA)]);
    }
    const QStringList& saturated = cells.columns[0];
    const QStringList& light = cells.columns[1];
    EXPECT_EQ(saturated[row(QueueA) + 1], QStringLiteral("нет (приближённо): ρ ≥ 1"));
    EXPECT_EQ(saturated[row(LoadAB1) + 1], QStringLiteral("1 (точно): в интервале"));
    const QString queue =
        QString::number(TheoryAt(view.runs().points[1], QueueA), 'g', 3).replace(u'.', u',');
    EXPECT_EQ(light[row(QueueA) + 1], queue + QStringLiteral(" (приближённо): в интервале"));
    EXPECT_EQ(light[row(LoadAB1) + 1], QStringLiteral("только моделирование")) << "AB1 is taken first";
    EXPECT_EQ(light[row(Reserve) + 1], QStringLiteral("только моделирование"));
    // Beside a paired difference the theory rows stay empty.
    const std::vector<FigureSummary> differences(Figures().size(), view.result().points[0].figures()[0]);
    const SeriesTableCells paired = view.cells(differences, WithTheory::Yes);
    ASSERT_EQ(paired.columns.size(), 3u);
    EXPECT_TRUE(paired.columns[2][row(QueueA) + 1].isEmpty());
    EXPECT_FALSE(paired.columns[2][row(QueueA)].isEmpty());

    EXPECT_EQ(view.theoryNote().toStdString(),
              "Теория и моделирование расходятся: при Lambda1 = 0.1 этап AB перегружен (ρ ≥ 1), очередь A "
              "растёт весь прогон, и теория не даёт её среднего.");

    // Runs far below the theory: outside, and the warm-up is named as the cause.
    const SeriesView low = MakeView({Lambdas}, Off(-0.5), 0.001);
    EXPECT_TRUE(low.cells({}, WithTheory::Yes)
                    .columns[1][row(QueueA) + 1]
                    .endsWith(QStringLiteral(": вне интервала")));
    const QString note = low.theoryNote();
    EXPECT_TRUE(note.contains(QStringLiteral("средняя длина очередей A при Lambda1 = 0.4 ниже теории: прогон "
                                             "начинается с пустого накопителя")))
        << note.toStdString();
    // The two AB links part for one reason: named together.
    EXPECT_TRUE(
        note.contains(QStringLiteral("загрузка канала AB1 и загрузка канала AB2 при Lambda1 = 0.1 ниже "
                                     "теории: теория говорит об установившемся режиме")))
        << note.toStdString();
    EXPECT_TRUE(note.endsWith(u'.'));
    EXPECT_EQ(note.count(QStringLiteral(". ")), 0) << "one sentence";
    // All inside: said so.
    EXPECT_TRUE(MakeView({{QStringLiteral("lambda1"), {"0.4"}}}, Off(0.0), 0.001)
                    .theoryNote()
                    .startsWith(QStringLiteral("Теория в 95 % интервалах")));
}

TEST(SeriesTheory, ChartDrawsTheTheoryBesideItsMeans) {
    const SeriesView view = MakeView({Lambdas}, Off(0.0), 0.001);
    EXPECT_EQ(view.meansChart(QueueA).lines.size(), 1u) << "no theory unless asked";
    const ParameterChartData one = view.meansChart(QueueA, WithTheory::Yes);
    ASSERT_EQ(one.lines.size(), 2u);
    EXPECT_EQ(one.lines[0].kind, ParameterLineKind::Means);
    EXPECT_EQ(one.lines[0].name, QStringLiteral("моделирование"));
    const ParameterLine& curve = one.lines[1];
    EXPECT_EQ(curve.kind, ParameterLineKind::Theory);
    EXPECT_EQ(curve.name, QStringLiteral("теория"));
    EXPECT_EQ(curve.colour, 1u) << "apart from the means' colour";
    // Only where the theory has a steady state: not at the saturated point.
    ASSERT_EQ(curve.points.size(), 1u);
    EXPECT_DOUBLE_EQ(curve.points[0].x, 0.4);
    EXPECT_DOUBLE_EQ(curve.points[0].mean, TheoryAt(view.runs().points[1], QueueA));
    // A figure only the simulation gives draws no curve.
    EXPECT_EQ(view.meansChart(Reserve, WithTheory::Yes).lines.size(), 1u);

    // Two lines of means, a curve beside each in a colour of its own, the legend cut to the values.
    const SweepAxis failures{QStringLiteral("failures"), {"off", "on"}};
    const SeriesView two = MakeView({Lambdas, failures}, Off(0.0), 0.001);
    const ParameterChartData data = two.meansChart(QueueA, WithTheory::Yes);
    ASSERT_EQ(data.lines.size(), 4u);
    QStringList names;
    for (const ParameterLine& line : data.lines) {
        names.append(line.name);
    }
    EXPECT_EQ(names, QStringList({"нет", "есть", "нет (теория)", "есть (теория)"}));
    EXPECT_EQ(data.lines[2].colour, 2u);
    EXPECT_EQ(data.lines[3].colour, 3u);
    ASSERT_EQ(data.lines[2].points.size(), 1u);
    ASSERT_EQ(data.lines[3].points.size(), 1u);
    EXPECT_LT(data.lines[2].points[0].mean, data.lines[3].points[0].mean) << "failures lengthen the queue";

    // The steady state does not depend on the packets of a run: one curve for both lines.
    const SeriesView packets = MakeView({Lambdas, Packets}, Off(0.0), 0.001);
    const ParameterChartData load = packets.meansChart(LoadAB1, WithTheory::Yes);
    ASSERT_EQ(load.lines.size(), 3u);
    EXPECT_EQ(load.lines[0].name, QStringLiteral("200"));
    EXPECT_EQ(load.lines[2].name, QStringLiteral("теория"));
    ASSERT_EQ(load.lines[2].points.size(), 1u) << "the light point's AB1 share is the simulation's";
    EXPECT_DOUBLE_EQ(load.lines[2].points[0].x, 0.1);
    EXPECT_DOUBLE_EQ(load.lines[2].points[0].mean, 1.0);
}

TEST(SeriesTheory, SummaryTableAddsTheTheoryOnlyWhenAsked) {
    const SeriesView view = MakeView({Lambdas}, Off(0.0), 0.001);
    const SummaryTable plain = view.table();
    EXPECT_EQ(SummaryColumns(plain), SummaryColumns());
    EXPECT_TRUE(plain.theory.empty());

    const SummaryTable table = view.table(WithTheory::Yes);
    const std::vector<std::string> columns = SummaryColumns(table);
    EXPECT_EQ(columns.size(), SummaryColumns().size() + 2 * TheoryFigureIndexes().size());
    const auto at = [&columns](const std::string& name) {
        return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
    };
    ASSERT_LT(at("meanQueueA.theory"), columns.size());
    EXPECT_EQ(at("meanQueueA.theory"), at("meanQueueA.n") + 1);
    EXPECT_EQ(at("meanQueueA.theoryKind"), at("meanQueueA.n") + 2);
    EXPECT_EQ(at("delivered.theory"), columns.size());
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        const std::vector<std::string> cells = SummaryCells(table, row);
        ASSERT_EQ(cells.size(), columns.size());
        EXPECT_EQ(cells[at("meanQueueA.theoryKind")], "approximate");
        EXPECT_EQ(cells[at("reservePercent.theory")], "");
        EXPECT_EQ(cells[at("reservePercent.theoryKind")], "simulationOnly");
    }
    EXPECT_EQ(SummaryCells(table, 0)[at("meanQueueA.theory")], "") << "saturated: no steady mean";
    EXPECT_EQ(SummaryCells(table, 0)[at("utilisationAB1.theory")], "1");
    EXPECT_EQ(SummaryCells(table, 0)[at("utilisationAB1.theoryKind")], "exact");
    EXPECT_EQ(SummaryCells(table, 1)[at("meanQueueA.theory")],
              CsvNumber(TheoryAt(view.runs().points[1], QueueA)));
    // The figures' own cells are those of the plain table, in the same order.
    std::vector<std::string> own = SummaryCells(table, 1);
    for (std::size_t column = columns.size(); column-- > 0;) {
        if (columns[column].ends_with(".theory") || columns[column].ends_with(".theoryKind")) {
            own.erase(own.begin() + static_cast<std::ptrdiff_t>(column));
        }
    }
    EXPECT_EQ(own, SummaryCells(plain, 1));
}

} // namespace
} // namespace packetsim::test
