// A series' table checked: found in a report's text (its rows as RTF gives
// them, tab-separated, or as fixed-width lines), its series run again from
// the provenance below it and every cell compared; a forged, foreign,
// damaged or oversized table gets its verdict and its reason, and a huge
// claim is never run.
#include "course/TableCheck.h"

#include "PrintQString.h"
#include "course/SeriesProvenance.h"
#include "experiments/Figures.h"
#include "experiments/PairedDifference.h"
#include "experiments/RunStore.h"
#include "experiments/SeriesReport.h"
#include "experiments/SeriesView.h"
#include "support/StudentVariant.h"

#include <functional>
#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

constexpr unsigned Jobs = 2;

Variant SampleVariant() {
    Variant variant = SokolovaVariant();
    variant.parameters.texts[0] = QStringLiteral("0.13");
    variant.parameters.texts[1] = QStringLiteral("17");
    variant.parameters.texts[static_cast<std::size_t>(Field::Paket)] = QStringLiteral("40");
    variant.seed = 123;
    variant.tasks = {{2, static_cast<std::size_t>(Field::EP), {}, 0},
                     {3, std::size_t{0}, {}, 0},
                     {4, FailuresParameter, {}, 0},
                     {5, static_cast<std::size_t>(Field::Paket), {}, 0}};
    return variant;
}

// The plan the window makes of the variant's fields and the student's choices, with its decimal comma.
SeriesPlan WindowPlan(const Variant& variant, std::vector<SeriesAxis> axes, std::uint64_t runs = 5) {
    SeriesPlan plan;
    plan.base = variant.parameters;
    plan.base.texts[0].replace(u'.', u',');
    plan.formats.decimalSeparator = u',';
    plan.axes = std::move(axes);
    plan.runsPerPoint = runs;
    plan.seed = 77;
    return plan;
}

SeriesAxis CapacityP(QStringList values = {QStringLiteral("5"), QStringLiteral("10")}) {
    return {static_cast<std::size_t>(Field::EP), {QStringLiteral("capacityP"), std::move(values)}};
}

// The series run as the window runs it, its table's lines as the report's
// RTF reads back (a tab between cells), its provenance line below.
QStringList ReportOf(const SeriesPlan& plan, const std::optional<VariantMark>& mark,
                     const std::function<void(SeriesProvenance&)>& change = {}) {
    SeriesRuns runs = plan.runs();
    RunStore store;
    SeriesControl control;
    control.jobs = Jobs;
    control.take = [&store](const RunResult& run) { store.add(run); };
    SeriesResult result = RunSeries(runs, control);
    const bool paired = result.points.size() == 2;
    const SeriesView view(plan.sweepAxes(), std::move(runs), std::move(result));
    const SeriesReportTable table =
        SeriesTable(view, paired ? PairedDifferences(store, 0, 1) : std::vector<FigureSummary>{});
    QStringList lines = table.heading;
    for (const QStringList& row : table.rows) {
        lines << row.join(u'\t');
    }
    SeriesProvenance provenance = SeriesProvenanceOf(plan);
    provenance.variant = mark;
    provenance.version = QStringLiteral("1.4.0");
    if (change) {
        change(provenance);
    }
    lines << SeriesProvenanceLine(provenance);
    return lines;
}

VariantMark MarkOf(const Variant& variant) {
    return {variant.student.id, variant.assignment, variant.attempt};
}

class TableCheckTest : public testing::Test {
  protected:
    Variant variant = SampleVariant();
    VariantsById variants{{variant.student.id, &variant}};

    TableVerdict checkOnly(const QStringList& lines, const std::optional<QString>& submitter = std::nullopt) {
        const std::vector<FoundTable> tables = FindTables(lines);
        EXPECT_EQ(tables.size(), 1u);
        return tables.empty() ? TableVerdict{} : CheckTable(tables.front(), variants, submitter, Jobs);
    }
};

TEST_F(TableCheckTest, AGenuineTableIsProvedAndItsSeriesGivenForTheGrading) {
    const SeriesPlan plan = WindowPlan(variant, {CapacityP()});
    const QStringList lines = ReportOf(plan, MarkOf(variant));
    const TableVerdict verdict =
        checkOnly(QStringList{QStringLiteral("Задание 2")} + lines, variant.student.id);
    EXPECT_EQ(verdict.verdict, Verdict::Genuine) << verdict.reason.toStdString();
    EXPECT_EQ(verdict.student, variant.student.id);
    ASSERT_TRUE(verdict.plan && verdict.result);
    ASSERT_EQ(verdict.plan->axes.size(), 1u);
    EXPECT_EQ(verdict.plan->axes[0].parameter, static_cast<std::size_t>(Field::EP));
    EXPECT_EQ(verdict.plan->axes[0].axis.values, (QStringList{QStringLiteral("5"), QStringLiteral("10")}));
    EXPECT_EQ(verdict.plan->runsPerPoint, 5u);
    EXPECT_EQ(verdict.plan->base.texts[0], QStringLiteral("0.13"));
    ASSERT_EQ(verdict.result->points.size(), 2u);
    EXPECT_EQ(verdict.result->points[1].runs(), 5u);
    EXPECT_EQ(verdict.differences.size(), Figures().size());
    // The means the grading reads are the ones the student's table shows.
    const std::size_t reserve = static_cast<std::size_t>(FigureIndex("reservePercent"));
    const QStringList row = TableCells(lines.filter(FigureLabel("reservePercent") + u'\t').front());
    EXPECT_EQ(row[2], MeanAndInterval(verdict.result->points[1].figures()[reserve], u','));
}

// The forms a table reaches the checker in: as the window's lines of
// fixed-width text, with the variant's own values for a task's parameter
// changed, with one point only.
TEST_F(TableCheckTest, GenuineInEveryFormTheTableTakes) {
    const SeriesPlan plan = WindowPlan(variant, {CapacityP()});
    struct Case {
        const char* name;
        QStringList lines;
    };
    QStringList fixedWidth;
    {
        SeriesRuns runs = plan.runs();
        RunStore store;
        SeriesControl control;
        control.take = [&store](const RunResult& run) { store.add(run); };
        SeriesResult result = RunSeries(runs, control);
        const SeriesView view(plan.sweepAxes(), std::move(runs), std::move(result));
        fixedWidth = SeriesReportLines(view, PairedDifferences(store, 0, 1));
        SeriesProvenance provenance = SeriesProvenanceOf(plan);
        provenance.variant = MarkOf(variant);
        fixedWidth << QString() << SeriesProvenanceLine(provenance);
    }
    SeriesPlan otherLambda = WindowPlan(variant, {CapacityP()});
    otherLambda.base.texts[0] = QStringLiteral("0,1"); // task 3 varies Lambda1: any value is the student's
    SeriesPlan onePoint = WindowPlan(variant, {CapacityP({QStringLiteral("7")})}, 4);
    SeriesPlan grid = WindowPlan(
        variant,
        {CapacityP({QStringLiteral("5")}),
         {FailuresParameter, {QStringLiteral("failures"), {QStringLiteral("off"), QStringLiteral("on")}}}},
        3);
    const Case cases[] = {
        {"fixed-width lines", fixedWidth},
        {"a task's parameter changed", ReportOf(otherLambda, MarkOf(variant))},
        {"one point", ReportOf(onePoint, MarkOf(variant))},
        {"two parameters", ReportOf(grid, MarkOf(variant))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TableVerdict verdict = checkOnly(c.lines);
        EXPECT_EQ(verdict.verdict, Verdict::Genuine) << verdict.reason.toStdString();
    }
}

struct Forgery {
    const char* name;
    std::function<QStringList(const Variant&)> lines;
    std::optional<QString> submitter;
    Verdict verdict;
    const char* reason;
    bool runAgain; // whether the verdict needed the series made again
};

void PrintTo(const Forgery& forgery, std::ostream* out) {
    *out << forgery.name;
}

// A cell of the table changed to `to`.
QStringList WithCell(QStringList lines, const QString& figure, int column, const QString& to) {
    for (QString& line : lines) {
        QStringList cells = line.split(u'\t');
        if (cells.size() > column && cells.front() == figure) {
            cells[column] = to;
            line = cells.join(u'\t');
        }
    }
    return lines;
}

class TableForgery : public TableCheckTest, public testing::WithParamInterface<Forgery> {};

TEST_P(TableForgery, GetsItsVerdictAndReason) {
    const TableVerdict verdict = checkOnly(GetParam().lines(variant), GetParam().submitter);
    EXPECT_EQ(verdict.verdict, GetParam().verdict) << verdict.reason.toStdString();
    EXPECT_TRUE(verdict.reason.contains(QString::fromUtf8(GetParam().reason)))
        << verdict.reason.toStdString();
    EXPECT_EQ(verdict.result.has_value(), GetParam().runAgain);
    EXPECT_LE(verdict.reason.size(), 600);
}

QStringList Genuine(const Variant& variant) {
    return ReportOf(WindowPlan(variant, {CapacityP()}), MarkOf(variant));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableForgery,
    testing::Values(
        Forgery{"OneCellEdited",
                [](const Variant& v) {
                    return WithCell(Genuine(v), FigureLabel("meanQueueB"), 2, QStringLiteral("0,01 ± 0,01"));
                },
                {},
                Verdict::Edited,
                "«средняя длина очередей B» × «Ёмкость P = 10»",
                true},
        Forgery{"ADifferenceEdited",
                [](const Variant& v) {
                    return WithCell(Genuine(v), FigureLabel("t4.mean"), 3, QStringLiteral("1,0 ± 0,1"));
                },
                {},
                Verdict::Edited,
                "«t4: среднее знач» × «Разность»",
                true},
        Forgery{"AHeadEdited",
                [](const Variant& v) {
                    QStringList lines = Genuine(v);
                    lines.replaceInStrings(QStringLiteral("\tЁмкость P = 10"),
                                           QStringLiteral("\tЁмкость P = 15"));
                    return lines;
                },
                {},
                Verdict::Edited,
                "заголовок столбца 2",
                true},
        Forgery{"ARowRemoved",
                [](const Variant& v) {
                    QStringList lines = Genuine(v);
                    lines.removeIf(
                        [](const QString& l) { return l.startsWith(FigureLabel("delivered") + u'\t'); });
                    return lines;
                },
                {},
                Verdict::Edited,
                "нет строки «пакетов на выходе C»",
                true},
        Forgery{"ANeighboursTable", [](const Variant& v) { return Genuine(v); }, QStringLiteral("2021008"),
                Verdict::OtherVariant, "варианту студента 2021007", false},
        Forgery{"AFixedFieldChanged",
                [](const Variant& v) {
                    Variant other = v;
                    other.parameters.texts[1] = QStringLiteral("19");
                    return ReportOf(WindowPlan(other, {CapacityP()}), MarkOf(v));
                },
                {},
                Verdict::OtherVariant,
                "t2 = 19 вместо 17",
                false},
        Forgery{"AFixedFieldVaried",
                [](const Variant& v) {
                    return ReportOf(
                        WindowPlan(
                            v, {{1, {QStringLiteral("t2"), {QStringLiteral("17"), QStringLiteral("20")}}}}),
                        MarkOf(v));
                },
                {},
                Verdict::OtherVariant,
                "t2 = 20 вместо 17",
                false},
        Forgery{"AnotherAttempt",
                [](const Variant& v) {
                    return ReportOf(WindowPlan(v, {CapacityP()}), VariantMark{v.student.id, v.assignment, 1});
                },
                {},
                Verdict::OtherVariant,
                "вытягивание",
                false},
        Forgery{"AHugeSeries",
                [](const Variant& v) {
                    return ReportOf(WindowPlan(v, {CapacityP()}), MarkOf(v),
                                    [](SeriesProvenance& p) { p.runsPerPoint = 1'000'000'000; });
                },
                {},
                Verdict::Unverifiable,
                "больше 1000000 прогонов",
                false},
        Forgery{"AHugeGoal",
                [](const Variant& v) {
                    return ReportOf(WindowPlan(v, {CapacityP()}), MarkOf(v), [](SeriesProvenance& p) {
                        p.precision = PrecisionGoal{0, 0.0001, 4'000'000'000};
                    });
                },
                {},
                Verdict::Unverifiable,
                "прогонов",
                false},
        Forgery{"HugeRuns", // a task's parameter: the student's choice, up to the bound
                [](const Variant& v) {
                    return ReportOf(WindowPlan(v, {CapacityP()}), MarkOf(v), [](SeriesProvenance& p) {
                        p.parameters.texts[static_cast<std::size_t>(Field::Paket)] =
                            QStringLiteral("2000000000");
                    });
                },
                {},
                Verdict::Unverifiable,
                "пакетов",
                false},
        Forgery{"ProvenanceDamaged",
                [](const Variant& v) {
                    QStringList lines = Genuine(v);
                    lines.last().replace(QStringLiteral("runs=5"), QStringLiteral("runs=6"));
                    return lines;
                },
                {},
                Verdict::Unverifiable,
                "код проверки",
                false},
        Forgery{"NoProvenance",
                [](const Variant& v) {
                    QStringList lines = Genuine(v);
                    lines.removeLast();
                    return lines;
                },
                {},
                Verdict::Unverifiable,
                "нет строки параметров серии",
                false},
        Forgery{"NoVariant",
                [](const Variant& v) { return ReportOf(WindowPlan(v, {CapacityP()}), std::nullopt); },
                {},
                Verdict::Unverifiable,
                "не по варианту",
                false},
        Forgery{"Cancelled",
                [](const Variant& v) {
                    return ReportOf(WindowPlan(v, {CapacityP()}), MarkOf(v),
                                    [](SeriesProvenance& p) { p.complete = false; });
                },
                {},
                Verdict::Unverifiable,
                "прервали",
                false},
        Forgery{"AProvenanceAlone",
                [](const Variant& v) { return QStringList{Genuine(v).last()}; },
                {},
                Verdict::Unverifiable,
                "без таблицы",
                false}),
    [](const auto& info) { return std::string(info.param.name); });

// The tables of a file share one budget of runs: those past it are not run.
TEST_F(TableCheckTest, TheTablesOfAFileShareOneBudgetOfRuns) {
    const QStringList one = Genuine(variant); // two points of five runs
    const std::vector<FoundTable> tables = FindTables(one + one + one);
    ASSERT_EQ(tables.size(), 3u);
    TableCheckLimits limits;
    limits.maxRunsPerFile = 25;
    const std::vector<TableVerdict> verdicts =
        CheckTables(tables, variants, variant.student.id, Jobs, limits);
    ASSERT_EQ(verdicts.size(), 3u);
    EXPECT_EQ(verdicts[0].verdict, Verdict::Genuine) << verdicts[0].reason.toStdString();
    EXPECT_EQ(verdicts[1].verdict, Verdict::Genuine) << verdicts[1].reason.toStdString();
    EXPECT_EQ(verdicts[2].verdict, Verdict::Unverifiable);
    EXPECT_TRUE(verdicts[2].reason.contains(QStringLiteral("больше 5 прогонов")))
        << verdicts[2].reason.toStdString();
    EXPECT_FALSE(verdicts[2].result);
}

// The lines as a word processor saves the table as text: each cell on a line
// of its own, the empty corner a blank line.
QStringList CellALine(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines) {
        out << (line.contains(u'\t') ? line.split(u'\t') : QStringList{line});
    }
    return out;
}

// A table saved a cell a line is one table again: its cells put back into
// rows by the columns its provenance tells, then checked as any other; one
// verdict a table whatever was done to it.
TEST_F(TableCheckTest, ATableSavedACellALineIsReadBackIntoRows) {
    const QStringList paired = Genuine(variant);
    const QStringList grid =
        ReportOf(WindowPlan(variant,
                            {CapacityP({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15")}),
                             {FailuresParameter,
                              {QStringLiteral("failures"), {QStringLiteral("off"), QStringLiteral("on")}}}},
                            2),
                 MarkOf(variant));
    const QString delivered = FigureLabel("delivered");
    struct Case {
        const char* name;
        QStringList lines;
        std::vector<Verdict> verdicts;
        const char* reason; // of the last table
    };
    QStringList cellRemoved = CellALine(paired);
    cellRemoved.removeAt(cellRemoved.indexOf(delivered) + 2);
    QStringList emptied = CellALine(WithCell(paired, FigureLabel("meanQueueB"), 2, QString()));
    QStringList noProvenance = CellALine(paired);
    noProvenance.removeLast();
    const Case cases[] = {
        {"two points and their difference", CellALine(paired), {Verdict::Genuine}, ""},
        {"six points of two parameters", CellALine(grid), {Verdict::Genuine}, ""},
        {"two tables, blanks around",
         CellALine(paired) + QStringList{QString()} + CellALine(grid),
         {Verdict::Genuine, Verdict::Genuine},
         ""},
        {"a cell edited",
         CellALine(WithCell(paired, FigureLabel("meanQueueB"), 2, QStringLiteral("0,01 ± 0,01"))),
         {Verdict::Edited},
         "«средняя длина очередей B» × «Ёмкость P = 10»"},
        {"a cell typed over with words",
         CellALine(WithCell(paired, delivered, 1, QStringLiteral("двести"))),
         {Verdict::Edited},
         "«пакетов на выходе C» × «Ёмкость P = 5»"},
        {"a cell emptied", emptied, {Verdict::Edited}, "«средняя длина очередей B» × «Ёмкость P = 10»"},
        {"a head edited",
         CellALine(paired).replaceInStrings(QStringLiteral("Ёмкость P = 10"),
                                            QStringLiteral("Ёмкость P = 15")),
         {Verdict::Edited},
         "заголовок столбца 2"},
        {"a cell removed", cellRemoved, {Verdict::Unverifiable}, "не складываются в строки по 4"},
        {"its provenance left out, a table after it",
         noProvenance + CellALine(grid),
         {Verdict::Unverifiable, Verdict::Genuine},
         ""},
        {"its provenance left out", noProvenance, {Verdict::Unverifiable}, "нет строки параметров серии"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<FoundTable> tables = FindTables(c.lines);
        ASSERT_EQ(tables.size(), c.verdicts.size());
        for (std::size_t k = 0; k < tables.size(); ++k) {
            const TableVerdict verdict = CheckTable(tables[k], variants, variant.student.id, Jobs);
            EXPECT_EQ(verdict.verdict, c.verdicts[k]) << verdict.reason.toStdString();
            if (k + 1 == tables.size()) {
                EXPECT_TRUE(verdict.reason.contains(QString::fromUtf8(c.reason)))
                    << verdict.reason.toStdString();
            }
        }
    }
}

// A run that the tick bound stops proves nothing either way.
TEST_F(TableCheckTest, ARunPastTheTickBoundLeavesTheTableUnverified) {
    const std::vector<FoundTable> tables = FindTables(Genuine(variant));
    ASSERT_EQ(tables.size(), 1u);
    TableCheckLimits limits;
    limits.maxTicks = 50;
    const TableVerdict verdict = CheckTable(tables[0], variants, variant.student.id, Jobs, limits);
    EXPECT_EQ(verdict.verdict, Verdict::Unverifiable);
    EXPECT_TRUE(verdict.reason.contains(QStringLiteral("не уложился в 50 тактов")))
        << verdict.reason.toStdString();
}

TEST(TableCells, SplitAtTabsOrWideBlanks) {
    EXPECT_EQ(TableCells(QStringLiteral("\tЁмкость P = 5\tРазность")),
              (QStringList{QString(), QStringLiteral("Ёмкость P = 5"), QStringLiteral("Разность")}));
    EXPECT_EQ(TableCells(QStringLiteral("  вероятность подключ резерв., %    13,4 ± 2,2  0 ± 0 ")),
              (QStringList{QStringLiteral("вероятность подключ резерв., %"), QStringLiteral("13,4 ± 2,2"),
                           QStringLiteral("0 ± 0")}));
}

} // namespace
} // namespace packetsim::test
