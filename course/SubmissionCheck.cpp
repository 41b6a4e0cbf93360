#include "course/SubmissionCheck.h"

#include "course/CourseSecret.h"
#include "course/TableCheck.h"
#include "course/VariantFileName.h"
#include "course/VariantTemplate.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <thread>

namespace packetsim {

namespace {

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel != nullptr && cancel->load();
}

// The file's text, or a reason why it has none.
std::optional<QString> FileText(const QString& path, const DocumentTextReader& read, qint64 maxBytes,
                                QString& reason) {
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        // A pipe's or a device's reading would wait for ever.
        reason = QStringLiteral("не обычный файл: не прочитан");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("файл не читается: ") + file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        reason = QStringLiteral("файл больше %1 МиБ").arg(maxBytes / (qint64{1024} * 1024));
        return std::nullopt;
    }
    return read(bytes, reason);
}

// A CSV cell: quoted where it holds a separator, a quote or a line break.
} // namespace

SubmissionCourse MakeSubmissionCourse(Roster roster, const CourseSecret& secret,
                                      const VariantTemplate& variantTemplate) {
    SubmissionCourse course;
    course.course = DeriveVariants(variantTemplate, secret, roster);
    course.roster = std::move(roster);
    for (const Variant& variant : course.course.variants) {
        course.byId.emplace(variant.student.id, &variant);
    }
    return course;
}

SubmissionCourse LoadSubmissionCourse(const QString& rosterPath, const QString& secretPath,
                                      const QString& templatePath) {
    const VariantTemplate variantTemplate =
        templatePath.isEmpty() ? DefaultVariantTemplate() : LoadVariantTemplate(templatePath);
    Roster roster = LoadRoster(rosterPath);
    return MakeSubmissionCourse(std::move(roster), LoadCourseSecret(secretPath), variantTemplate);
}

std::optional<QString> Submitter(const QString& path, const Roster& roster) {
    const QString stem = QFileInfo(path).completeBaseName().toLower();
    std::optional<QString> found;
    qsizetype longest = 0;
    for (const Student& student : roster.students) {
        const QString id = VariantFileName(student.id).chopped(8).toLower(); // without ".variant"
        if (id.size() <= longest) {
            continue;
        }
        for (qsizetype at = stem.indexOf(id); at >= 0; at = stem.indexOf(id, at + 1)) {
            const qsizetype end = at + id.size();
            if ((at == 0 || !stem[at - 1].isLetterOrNumber()) &&
                (end == stem.size() || !stem[end].isLetterOrNumber())) {
                found = student.id;
                longest = id.size();
                break;
            }
        }
    }
    return found;
}

std::vector<CheckedItem> CheckSubmissionFile(const SubmissionFile& file, const SubmissionCourse& course,
                                             const DocumentTextReader& read, const std::atomic<bool>* cancel,
                                             const SubmissionLimits& limits, TablesByStudent* tables) {
    const std::optional<QString> submitter = Submitter(file.path, course.roster);
    const QString handedIn = submitter.value_or(QString());
    if (!file.refusal.isEmpty()) {
        return {{file.path, handedIn, QString(), Verdict::Unverifiable, file.refusal, std::nullopt, 0}};
    }
    QString reason;
    const std::optional<QString> text = FileText(file.path, read, limits.maxFileBytes, reason);
    if (!text) {
        return {{file.path, handedIn, QString(), Verdict::Unverifiable, reason, std::nullopt, 0}};
    }
    const QStringList lines = TextLines(*text);
    const std::vector<FoundReport> reports = FindReports(lines);
    const std::vector<FoundTable> found = FindTables(lines);
    if (reports.empty() && found.empty()) {
        return {{file.path, handedIn, QString(), Verdict::Unverifiable, QStringLiteral("в файле нет отчёта"),
                 std::nullopt, 0}};
    }
    std::vector<CheckedItem> items;
    // A hostile file of many runs that each claim the most work would keep the checker for hours.
    const std::size_t checked = std::min(reports.size(), limits.maxReportsPerFile);
    for (std::size_t k = 0; k < checked; ++k) {
        if (Cancelled(cancel)) {
            return {};
        }
        const ReportVerdict verdict = CheckReport(reports[k], course.byId, submitter);
        items.push_back({file.path, verdict.student, QStringLiteral("report %1").arg(k + 1), verdict.verdict,
                         verdict.reason, std::nullopt, 0});
    }
    if (checked < reports.size()) {
        items.push_back(
            {file.path, handedIn, QStringLiteral("reports %1-%2").arg(checked + 1).arg(reports.size()),
             Verdict::Unverifiable,
             QStringLiteral("больше %1 отчётов в одном файле: остальные не проверены").arg(checked),
             std::nullopt, 0});
    }
    const unsigned jobs = limits.jobs > 0 ? limits.jobs : std::max(std::thread::hardware_concurrency(), 1U);
    const std::vector<TableVerdict> verdicts = CheckTables(found, course.byId, submitter, jobs, {}, cancel);
    if (Cancelled(cancel)) {
        return {};
    }
    for (std::size_t k = 0; k < verdicts.size(); ++k) {
        const TableVerdict& verdict = verdicts[k];
        const QString item = QStringLiteral("table %1").arg(k + 1);
        items.push_back({file.path, verdict.student, item, verdict.verdict, verdict.reason, std::nullopt, 0});
        if (tables != nullptr && verdict.plan && verdict.result) {
            (*tables)[verdict.student].push_back({file.path, item, verdict.verdict, verdict.reason,
                                                  verdict.ownVariant, *verdict.plan, *verdict.result});
        }
    }
    if (verdicts.size() < found.size()) {
        items.push_back(
            {file.path, handedIn, QStringLiteral("tables %1-%2").arg(verdicts.size() + 1).arg(found.size()),
             Verdict::Unverifiable,
             QStringLiteral("больше %1 таблиц в одном файле: остальные не проверены").arg(verdicts.size()),
             std::nullopt, 0});
    }
    return items;
}

SubmissionCheck CheckSubmissions(const std::vector<SubmissionFile>& files, const SubmissionCourse& course,
                                 const DocumentTextReader& read, const SubmissionControl& control,
                                 const SubmissionLimits& limits) {
    SubmissionCheck check;
    check.files = files.size();
    for (const SubmissionFile& file : files) {
        if (Cancelled(control.cancel)) {
            check.cancelled = true;
            break;
        }
        std::vector<CheckedItem> items =
            CheckSubmissionFile(file, course, read, control.cancel, limits, &check.tables);
        if (items.empty()) {
            check.cancelled = true;
            break;
        }
        std::move(items.begin(), items.end(), std::back_inserter(check.items));
        ++check.filesDone;
        if (control.progress) {
            control.progress(check.filesDone, check.files);
        }
    }
    return check;
}

} // namespace packetsim
