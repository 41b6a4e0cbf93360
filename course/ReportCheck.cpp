#include "course/ReportCheck.h"

#include "course/Provenance.h"
#include "course/VariantMatch.h"
#include "experiments/Replication.h"
#include "results/ReportLines.h"
#include "text/NumberText.h"

#include <QRegularExpression>

#include <algorithm>

namespace packetsim {

namespace {

const QString ReportHeadEnd = QStringLiteral("Работа модели закончена. Результаты:");
constexpr int LinesAfterReport = 3; // where its provenance line may stand

bool IsReportHead(const QString& line) {
    return line.simplified().endsWith(ReportHeadEnd);
}

ReportVerdict Verdicted(const QString& student, Verdict verdict, const QString& reason) {
    return {student, verdict, reason};
}

// A figure line as both sides compare it: decimal commas as points (the
// window writes the user's separator, the re-run points), blanks of any kind
// and number as one.
QString Comparable(const QString& line) {
    return QString(line).replace(u',', u'.').simplified();
}

// The line numbers (from 1) where the report differs from the run made again.
QStringList DifferingLines(const QStringList& lines, const RunResult& again) {
    QStringList differ;
    for (int number = report_line::ReserveTime; number <= report_line::Closing; ++number) {
        const QString mine = Comparable(lines[number - 1]);
        bool same = mine == Comparable(again.reportLines[number - 1]);
        if (number == report_line::ModelTime && !same && again.modelTime > 0) {
            // The window's report shows its model-time field, which lags a tick behind at the run's end.
            same = mine == Comparable(ReportLine(number, ReportFigures{}, QString(),
                                                 IntegerText(again.modelTime - 1)));
        }
        if (!same) {
            differ << QString::number(number);
        }
    }
    return differ;
}

} // namespace

const char* VerdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Genuine:
        return "genuine";
    case Verdict::Edited:
        return "edited";
    case Verdict::OtherVariant:
        return "other-variant";
    case Verdict::Unverifiable:
        break;
    }
    return "unverifiable";
}

QStringList TextLines(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|[\\r\\n\\x{2028}\\x{2029}\\f\\v]"));
    return text.split(breaks);
}

std::vector<FoundReport> FindReports(const QStringList& all) {
    const qsizetype count = std::min<qsizetype>(all.size(), MaxScannedLines);
    std::vector<FoundReport> reports;
    qsizetype k = 0;
    while (k < count) {
        if (IsProvenanceLine(all[k])) {
            reports.push_back({static_cast<int>(k + 1), {}, all[k].left(MaxProvenanceLine + 1)});
            ++k;
            continue;
        }
        if (!IsReportHead(all[k])) {
            ++k;
            continue;
        }
        FoundReport report{static_cast<int>(k + 1), {}, std::nullopt};
        qsizetype next = k + 1;
        report.lines << all[k];
        while (next < count && report.lines.size() < ReportLineCount && !IsReportHead(all[next]) &&
               !IsProvenanceLine(all[next])) {
            report.lines << all[next++];
        }
        const qsizetype end = std::min<qsizetype>(next + LinesAfterReport, count);
        for (qsizetype after = next; after < end && !IsReportHead(all[after]); ++after) {
            if (IsProvenanceLine(all[after])) {
                report.provenance = all[after].left(MaxProvenanceLine + 1);
                next = after + 1;
                break;
            }
        }
        reports.push_back(std::move(report));
        k = next;
    }
    return reports;
}

ReportVerdict CheckReport(const FoundReport& report, const VariantsById& variants,
                          const std::optional<QString>& submitter, const CheckLimits& limits) {
    const QString handedIn = submitter.value_or(QString());
    if (report.lines.isEmpty()) {
        return Verdicted(handedIn, Verdict::Unverifiable,
                         QStringLiteral("строка параметров без отчёта перед ней"));
    }
    if (!report.provenance) {
        return Verdicted(handedIn, Verdict::Unverifiable, QStringLiteral("нет строки параметров прогона"));
    }
    const ProvenanceReading reading = ReadProvenanceLine(*report.provenance);
    if (!reading.provenance) {
        return Verdicted(handedIn, Verdict::Unverifiable,
                         QStringLiteral("строка параметров повреждена: ") + reading.reason);
    }
    const Provenance& provenance = *reading.provenance;
    const VariantLookup lookup = LookUpVariant(provenance.variant, variants, submitter,
                                               {QStringLiteral("прогон сделан не по варианту"),
                                                QStringLiteral("отчёт сделан по варианту студента %1")});
    if (!lookup.variant) {
        return Verdicted(lookup.student, lookup.verdict, lookup.reason);
    }
    const QString& named = lookup.student;
    const Variant& variant = *lookup.variant;
    if (provenance.variant->assignment != variant.assignment ||
        provenance.variant->attempt != variant.attempt || provenance.seed != variant.seed) {
        return Verdicted(named, Verdict::OtherVariant,
                         QStringLiteral("задание, вытягивание или зерно не те, что в варианте студента"));
    }
    if (const QString foreign = ForeignFields(
            variant,
            [&provenance](std::size_t i) { return QStringList{ParameterValue(provenance.parameters, i)}; });
        !foreign.isEmpty()) {
        return Verdicted(named, Verdict::OtherVariant, QStringLiteral("поля не из варианта: ") + foreign);
    }
    if (provenance.failuresSwitched) {
        return Verdicted(named, Verdict::Unverifiable, QStringLiteral("сбои переключали во время прогона"));
    }
    if (report.lines.size() < report_line::Closing) {
        return Verdicted(
            named, Verdict::Unverifiable,
            QStringLiteral("отчёт оборван: %1 строк из %2").arg(report.lines.size()).arg(ReportLineCount));
    }
    bool packetsOk = false;
    const std::uint64_t packets = provenance.parameters.texts[9].trimmed().toULongLong(&packetsOk);
    if (provenance.drawnBefore > limits.maxDrawn || (packetsOk && packets > limits.maxPackets)) {
        return Verdicted(named, Verdict::Unverifiable,
                         QStringLiteral("прогон заявляет больше работы, чем проверка себе позволяет"));
    }
    ReplicationSettings settings{provenance.parameters, QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                 limits.maxTicks};
    const RunResult again =
        RunReplicationAt(settings, provenance.run, provenance.seed, provenance.drawnBefore);
    if (again.error) {
        return Verdicted(named, Verdict::Edited,
                         QStringLiteral("с этими параметрами прогон не доходит до отчёта: ") +
                             again.error->message);
    }
    if (const QStringList differ = DifferingLines(report.lines, again); !differ.isEmpty()) {
        return Verdicted(
            named, Verdict::Edited,
            QStringLiteral("не совпадают строки отчёта %1").arg(differ.join(QStringLiteral(", "))));
    }
    return Verdicted(named, Verdict::Genuine, QString());
}

} // namespace packetsim
