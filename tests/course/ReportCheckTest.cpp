// Reports found in a text and their verdicts, in-process: where a report
// and its provenance line are looked for, and each reason a report is not
// taken as genuine, one by one.
#include "course/ReportCheck.h"

#include "PrintQString.h"
#include "course/Provenance.h"
#include "experiments/Replication.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

Variant StudentVariant() {
    Variant variant;
    variant.assignment = QStringLiteral("Zadanie2");
    variant.student = {QStringLiteral("s1"), QStringLiteral("Иванов Иван"), QString(), 0};
    variant.parameters = ModelParameters::defaults();
    variant.parameters.texts[9] = QStringLiteral("40");
    variant.seed = 987654321;
    variant.tasks = {TaskPlan{2, std::size_t{8}, {QStringLiteral("5"), QStringLiteral("10")}, 0}};
    return variant;
}

Provenance ProvenanceOf(const Variant& variant, std::uint64_t drawn) {
    return {variant.parameters,
            false,
            variant.seed,
            1,
            drawn,
            VariantMark{variant.student.id, variant.assignment, variant.attempt},
            QStringLiteral("1.0.0")};
}

// The report of the run the provenance names, as the batch writes it, and the line below it.
FoundReport ReportOf(const Provenance& provenance) {
    const RunResult result = RunReplicationAt({provenance.parameters, {}}, provenance.run, provenance.seed,
                                              provenance.drawnBefore);
    EXPECT_TRUE(result.finished());
    return {1, result.reportLines, ProvenanceLine(provenance)};
}

TEST(FindReports, TakesEachReportWithTheProvenanceLineAfterIt) {
    const Variant variant = StudentVariant();
    const FoundReport first = ReportOf(ProvenanceOf(variant, 0));
    const FoundReport second = ReportOf(ProvenanceOf(variant, 500));
    QStringList text{QStringLiteral("Отчёт по заданию 2"), QString()};
    text << first.lines << QString() << *first.provenance; // a blank line between, as re-saving may add
    text << second.lines.mid(0, 16) << *second.provenance; // its empty last line lost
    text << first.lines;                                   // a report without its line
    text << *first.provenance << *second.provenance;       // a second line after it has no report
    const std::vector<FoundReport> found = FindReports(text);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].lines, first.lines);
    EXPECT_EQ(found[0].provenance, first.provenance);
    EXPECT_EQ(found[1].lines, second.lines.mid(0, 16));
    EXPECT_EQ(found[1].provenance, second.provenance);
    EXPECT_EQ(found[2].lines, first.lines);
    EXPECT_EQ(found[2].provenance, first.provenance);
    EXPECT_TRUE(found[3].lines.isEmpty());
    EXPECT_EQ(found[3].provenance, second.provenance);
    EXPECT_TRUE(FindReports({QStringLiteral("no report here")}).empty());
}

TEST(FindReports, SplitsAtEveryLineBreakOfAFileOrAWordProcessor) {
    EXPECT_EQ(TextLines(QStringLiteral("a\r\nb\rc\nd\u2029e\u2028f")),
              (QStringList{"a", "b", "c", "d", "e", "f"}));
}

TEST(CheckReport, AGenuineReportOfTheVariantIsGenuine) {
    const Variant variant = StudentVariant();
    const VariantsById variants{{variant.student.id, &variant}};
    EXPECT_EQ(CheckReport(ReportOf(ProvenanceOf(variant, 0)), variants, std::nullopt).verdict,
              Verdict::Genuine);
    // A field its task varies, another value; the report of that run.
    Provenance task = ProvenanceOf(variant, 1234);
    task.parameters.texts[8] = QStringLiteral("5");
    const ReportVerdict verdict = CheckReport(ReportOf(task), variants, variant.student.id);
    EXPECT_EQ(verdict.verdict, Verdict::Genuine) << verdict.reason.toStdString();
    EXPECT_EQ(verdict.student, variant.student.id);
}

struct Forgery {
    const char* name;
    void (*forge)(Provenance& provenance, FoundReport& report);
    Verdict verdict;
    const char* reason;
};

void PrintTo(const Forgery& forgery, std::ostream* out) {
    *out << forgery.name;
}

class CheckReportOf : public testing::TestWithParam<Forgery> {};

TEST_P(CheckReportOf, GivesItsVerdictAndReason) {
    const Variant variant = StudentVariant();
    Variant other = StudentVariant();
    other.student.id = QStringLiteral("s2");
    const VariantsById variants{{variant.student.id, &variant}, {other.student.id, &other}};
    Provenance provenance = ProvenanceOf(variant, 100);
    FoundReport report = ReportOf(provenance);
    GetParam().forge(provenance, report);
    const ReportVerdict verdict = CheckReport(report, variants, QStringLiteral("s1"));
    EXPECT_EQ(verdict.verdict, GetParam().verdict) << verdict.reason.toStdString();
    EXPECT_TRUE(verdict.reason.contains(QString::fromUtf8(GetParam().reason)))
        << verdict.reason.toStdString();
}

// The report is made again after the provenance changed: the run is the line's own.
void Remade(Provenance& provenance, FoundReport& report) {
    report = ReportOf(provenance);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckReportOf,
    testing::Values(
        Forgery{"FigureEdited", [](Provenance&, FoundReport& r) { r.lines[4] = r.lines[4] + u'1'; },
                Verdict::Edited, "строки отчёта 5"},
        Forgery{"TwoFiguresEdited",
                [](Provenance&, FoundReport& r) {
                    r.lines[1].replace(u'0', u'9');
                    r.lines[14].replace(u'0', u'7');
                },
                Verdict::Edited, "строки отчёта 2, 15"},
        Forgery{"ModelTimeTwoTicksOff",
                [](Provenance&, FoundReport& r) {
                    const QString time = r.lines[13].section(u'=', 1).trimmed();
                    r.lines[13].replace(time, QString::number(time.toInt() - 2));
                },
                Verdict::Edited, "строки отчёта 14"},
        Forgery{"NeighboursVariant",
                [](Provenance& p, FoundReport& r) {
                    p.variant->studentId = QStringLiteral("s2");
                    r.provenance = ProvenanceLine(p);
                },
                Verdict::OtherVariant, "варианту студента s2"},
        Forgery{"AnotherSeed",
                [](Provenance& p, FoundReport& r) {
                    p.seed += 1;
                    Remade(p, r);
                },
                Verdict::OtherVariant, "зерно"},
        Forgery{"FixedFieldChanged",
                [](Provenance& p, FoundReport& r) {
                    p.parameters.texts[1] = QStringLiteral("30");
                    Remade(p, r);
                },
                Verdict::OtherVariant, "t2 = 30 вместо 20"},
        Forgery{"FailuresOff",
                [](Provenance& p, FoundReport& r) {
                    p.parameters.failures = false;
                    Remade(p, r);
                },
                Verdict::OtherVariant, "failures = off вместо on"},
        Forgery{"NoVariant",
                [](Provenance& p, FoundReport& r) {
                    p.variant.reset();
                    r.provenance = ProvenanceLine(p);
                },
                Verdict::Unverifiable, "не по варианту"},
        Forgery{"AnotherAssignment",
                [](Provenance& p, FoundReport& r) {
                    p.variant->assignment = QStringLiteral("Другое");
                    r.provenance = ProvenanceLine(p);
                },
                Verdict::OtherVariant, "задание"},
        Forgery{"Switched",
                [](Provenance& p, FoundReport& r) {
                    p.failuresSwitched = true;
                    r.provenance = ProvenanceLine(p);
                },
                Verdict::Unverifiable, "сбои переключали"},
        Forgery{"Damaged",
                [](Provenance&, FoundReport& r) { r.provenance->replace(QStringLiteral("t3="), "t3=1"); },
                Verdict::Unverifiable, "повреждена"},
        Forgery{"NoLine", [](Provenance&, FoundReport& r) { r.provenance.reset(); }, Verdict::Unverifiable,
                "нет строки"},
        Forgery{"CutShort", [](Provenance&, FoundReport& r) { r.lines = r.lines.mid(0, 9); },
                Verdict::Unverifiable, "оборван"},
        Forgery{"TooMuchWork",
                [](Provenance& p, FoundReport& r) {
                    p.drawnBefore = 1'000'000'000;
                    r.provenance = ProvenanceLine(p);
                },
                Verdict::Unverifiable, "больше работы"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckReport, AStudentOutsideTheRosterIsUnverifiable) {
    const Variant variant = StudentVariant();
    const ReportVerdict verdict = CheckReport(ReportOf(ProvenanceOf(variant, 0)), {}, std::nullopt);
    EXPECT_EQ(verdict.verdict, Verdict::Unverifiable);
    EXPECT_EQ(verdict.reason, QStringLiteral("студента s1 нет в списке"));
}

} // namespace
} // namespace packetsim::test
