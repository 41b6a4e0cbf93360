// A course's files at their largest: the variants of a large course's
// roster, and a roster of the most students it may hold read from its bytes;
// and a course's reports checked: each run made again and compared, by
// themselves and as the files of a folder; and each series' table run again
// and compared cell by cell.
#include "course/CourseVariants.h"
#include "course/Provenance.h"
#include "course/ReportCheck.h"
#include "course/Roster.h"
#include "course/SeriesProvenance.h"
#include "course/SubmissionCheck.h"
#include "course/TableCheck.h"
#include "course/VariantMatch.h"
#include "experiments/PairedDifference.h"
#include "experiments/Replication.h"
#include "experiments/RunStore.h"
#include "experiments/SeriesReport.h"
#include "experiments/SeriesView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace packetsim {
namespace {

Roster RosterOf(std::int64_t students) {
    Roster roster;
    for (std::int64_t k = 0; k < students; ++k) {
        roster.students.push_back({QString::number(100000 + k), QStringLiteral("Студент"), QString(), 0});
    }
    return roster;
}

// The default template: constraints, a least distance and the vetting's
// runs on every core, so the redraws and the comparisons with every earlier
// student are in the time. A whole year's 300 students, not the roster's
// most: the fit variants that lie 0,5 apart run out at about 1,200.
void BM_DeriveVariants(benchmark::State& state) {
    const VariantTemplate rules = DefaultVariantTemplate();
    const CourseSecret secret(QByteArray(32, 'k'));
    const Roster roster = RosterOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DeriveVariants(rules, secret, roster));
    }
}
BENCHMARK(BM_DeriveVariants)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

// Thirty students' variants as a teacher's two-core laptop vets them: each
// draw that keeps the template's rules is simulated on two worker threads,
// and most of the runs go to draws that are put back. A few seconds at most.
void BM_VetVariantsOnTwoCores(benchmark::State& state) {
    const VariantTemplate rules = DefaultVariantTemplate();
    const CourseSecret secret(QByteArray(32, 'k'));
    const Roster roster = RosterOf(state.range(0));
    VettingRules vetting;
    vetting.jobs = 2;
    std::uint64_t redraws = 0;
    for (auto _ : state) {
        redraws = DeriveVariants(rules, secret, roster, vetting).redraws.total();
    }
    state.counters["redraws"] = static_cast<double>(redraws);
}
BENCHMARK(BM_VetVariantsOnTwoCores)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadRoster(benchmark::State& state) {
    QByteArray bytes = QStringLiteral("№;ФИО;Группа\r\n").toUtf8();
    for (std::size_t k = 0; k < MaxRosterStudents; ++k) {
        bytes += QStringLiteral("%1;\"Иванов-Петров; Иван Иванович\";ИВТ-21\r\n").arg(100000 + k).toUtf8();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadRoster(bytes));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ReadRoster)->Unit(benchmark::kMillisecond);

// Run `run` of the variant, each run before it having drawn 4000 uniforms
// (a run of the default 200 packets draws some thousands): its report and line.
FoundReport VariantReport(const Variant& variant, std::uint64_t run) {
    const std::uint64_t drawn = (run - 1) * 4000;
    const RunResult result = RunReplicationAt({variant.parameters, {}}, run, variant.seed, drawn);
    const Provenance provenance{variant.parameters,     false, variant.seed, run, drawn, MarkOf(variant),
                                QStringLiteral("1.0.0")};
    return {1, result.reportLines, ProvenanceLine(provenance)};
}

// 30 students' reports of 10 runs each, one after another in each student's
// stream (a run of the default 200 packets draws some thousands of uniforms),
// as the checker meets them: all genuine, so every one is run again.
void BM_CheckReports(benchmark::State& state) {
    const CourseSecret secret(QByteArray(32, 'k'));
    const CourseVariants course = DeriveVariants(DefaultVariantTemplate(), secret, RosterOf(30));
    VariantsById byId;
    std::vector<std::pair<FoundReport, QString>> reports;
    for (const Variant& variant : course.variants) {
        byId.emplace(variant.student.id, &variant);
        for (std::uint64_t run = 1; run <= 10; ++run) {
            reports.push_back({VariantReport(variant, run), variant.student.id});
        }
    }
    for (auto _ : state) {
        for (const auto& [report, student] : reports) {
            if (CheckReport(report, byId, student).verdict != Verdict::Genuine) {
                state.SkipWithError("a genuine report was not found genuine");
                return;
            }
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * reports.size()));
}
BENCHMARK(BM_CheckReports)->Unit(benchmark::kMillisecond);

// The same reports as files handed in, one a student in a folder of their
// group: the folder searched, each file read and scanned, every report
// proved, as packetsim-batch check and the check window make it (plain text
// here; the RTF reader is richtext/'s).
void BM_CheckFolder(benchmark::State& state) {
    QTemporaryDir root;
    const CourseSecret secret(QByteArray(32, 'k'));
    const SubmissionCourse course = MakeSubmissionCourse(RosterOf(30), secret, DefaultVariantTemplate());
    QDir(root.path()).mkpath(QStringLiteral("ИВТ-21"));
    for (const Variant& variant : course.course.variants) {
        QStringList lines;
        for (std::uint64_t run = 1; run <= 10; ++run) {
            const FoundReport report = VariantReport(variant, run);
            lines << report.lines << *report.provenance;
        }
        QFile file(root.filePath(QStringLiteral("ИВТ-21/%1.txt").arg(variant.student.id)));
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("a report file could not be written");
            return;
        }
        file.write(lines.join(u'\n').toUtf8());
    }
    const DocumentTextReader utf8 = [](QByteArrayView bytes, QString&) {
        return std::optional<QString>(QString::fromUtf8(bytes));
    };
    std::size_t rows = 0;
    for (auto _ : state) {
        const SubmissionCheck check = CheckSubmissions(FindSubmissionFiles({root.path()}), course, utf8);
        rows = check.items.size();
        for (const CheckedItem& item : check.items) {
            if (item.verdict != Verdict::Genuine) {
                state.SkipWithError("a genuine report was not found genuine");
                return;
            }
        }
    }
    if (rows != 300) {
        state.SkipWithError("not every report was found");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows));
}
BENCHMARK(BM_CheckFolder)->Unit(benchmark::kMillisecond);

// A student's series as the window runs it (decimal comma), its table's
// lines as the report's RTF reads back, its provenance line below.
QStringList TableLines(const Variant& variant, std::vector<SeriesAxis> axes, std::uint64_t runsPerPoint) {
    SeriesPlan plan;
    plan.base = variant.parameters;
    for (QString& text : plan.base.texts) {
        text.replace(u'.', u',');
    }
    plan.formats.decimalSeparator = u',';
    for (SeriesAxis& axis : axes) {
        for (QString& value : axis.axis.values) {
            value.replace(u'.', u',');
        }
    }
    plan.axes = std::move(axes);
    plan.runsPerPoint = runsPerPoint;
    plan.seed = variant.seed;
    SeriesRuns runs = plan.runs();
    RunStore store;
    SeriesControl control;
    control.jobs = 2;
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
    provenance.variant = MarkOf(variant);
    provenance.version = QStringLiteral("1.0.0");
    lines << SeriesProvenanceLine(provenance);
    return lines;
}

// The four series of the assignment's tasks 2 to 5 at a task's size: P over
// five values and Lambda1 over five, 20 runs a point; failures off and on,
// 20 runs each; one point of 200 runs.
QStringList TaskTables(const Variant& variant) {
    QStringList lines;
    for (const TaskPlan& task : variant.tasks) {
        if (task.parameter && *task.parameter == FailuresParameter) {
            lines +=
                TableLines(variant,
                           {{FailuresParameter,
                             {QStringLiteral("failures"), {QStringLiteral("off"), QStringLiteral("on")}}}},
                           20);
        } else if (task.parameter) {
            lines +=
                TableLines(variant, {{*task.parameter, {ParameterOption(*task.parameter), task.values}}}, 20);
        } else {
            const std::size_t p = static_cast<std::size_t>(Field::EP);
            lines += TableLines(variant, {{p, {ParameterOption(p), {variant.parameters.texts[p]}}}}, 200);
        }
        lines << QString();
    }
    return lines;
}

// 30 students' reports of 10 runs and their four tables each, as the
// checker meets them on two cores: all genuine, so every run and every
// series is made again.
void BM_CheckCourse(benchmark::State& state) {
    const CourseSecret secret(QByteArray(32, 'k'));
    const CourseVariants course = DeriveVariants(DefaultVariantTemplate(), secret, RosterOf(30));
    VariantsById byId;
    std::vector<std::pair<FoundReport, QString>> reports;
    std::vector<std::pair<QStringList, QString>> files;
    for (const Variant& variant : course.variants) {
        byId.emplace(variant.student.id, &variant);
        for (std::uint64_t run = 1; run <= 10; ++run) {
            reports.push_back({VariantReport(variant, run), variant.student.id});
        }
        files.push_back({TaskTables(variant), variant.student.id});
    }
    std::int64_t tables = 0;
    for (auto _ : state) {
        for (const auto& [report, student] : reports) {
            if (CheckReport(report, byId, student).verdict != Verdict::Genuine) {
                state.SkipWithError("a genuine report was not found genuine");
                return;
            }
        }
        for (const auto& [lines, student] : files) {
            const std::vector<FoundTable> found = FindTables(lines);
            if (found.size() != 4) {
                state.SkipWithError("a student's four tables were not found");
                return;
            }
            for (const FoundTable& table : found) {
                const TableVerdict verdict = CheckTable(table, byId, student, 2);
                if (verdict.verdict != Verdict::Genuine) {
                    state.SkipWithError(
                        ("a genuine table was not found genuine: " + verdict.reason.toStdString()).c_str());
                    return;
                }
                ++tables;
            }
        }
    }
    state.counters["tables"] =
        benchmark::Counter(static_cast<double>(tables), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CheckCourse)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
} // namespace packetsim
