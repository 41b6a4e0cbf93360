#include "batch/CheckCommand.h"

#include "course/AnswerKey.h"
#include "course/CourseGrading.h"
#include "course/CourseSecret.h"
#include "course/CourseVariants.h"
#include "course/FeedbackSheet.h"
#include "course/ReportCheck.h"
#include "course/Roster.h"
#include "course/TableCheck.h"
#include "course/VariantFileName.h"
#include "course/VariantTemplate.h"
#include "richtext/DocumentText.h"
#include "richtext/PlainText.h"
#include "richtext/ReplacingFile.h"
#include "richtext/RtfReader.h"
#include "richtext/SheetDocument.h"
#include "text/AppError.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>
#include <iterator>
#include <optional>
#include <thread>

namespace packetsim {

namespace {

inline constexpr qint64 MaxReportFileBytes = qint64{16} * 1024 * 1024;
inline constexpr std::size_t MaxReportsPerFile = 500;

struct CheckOptions {
    QString roster;
    QString secretFile;
    QString templateFile;
    QString key;
    QString grades;
    QString feedback;
    unsigned jobs = 1;
    QStringList files;
};

QString ReadOptions(const QStringList& arguments, CheckOptions& options) {
    QCommandLineParser parser;
    for (const char* name : {"roster", "secret-file", "template", "key", "grades", "feedback"}) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("file")));
    }
    parser.addOption(QCommandLineOption(QStringLiteral("jobs"), QString(), QStringLiteral("n")));
    if (!parser.parse(arguments)) {
        return parser.errorText();
    }
    for (const char* name : {"roster", "secret-file"}) {
        if (parser.value(QString::fromLatin1(name)).isEmpty()) {
            return QStringLiteral("--%1 is needed").arg(QString::fromLatin1(name));
        }
    }
    options.roster = parser.value(QStringLiteral("roster"));
    options.secretFile = parser.value(QStringLiteral("secret-file"));
    options.templateFile = parser.value(QStringLiteral("template"));
    options.key = parser.value(QStringLiteral("key"));
    options.grades = parser.value(QStringLiteral("grades"));
    options.feedback = parser.value(QStringLiteral("feedback"));
    if (!options.grades.isEmpty() && options.key.isEmpty()) {
        return QStringLiteral("--grades needs --key");
    }
    options.files = parser.positionalArguments();
    options.jobs = std::max(std::thread::hardware_concurrency(), 1U);
    if (parser.isSet(QStringLiteral("jobs"))) {
        bool ok = false;
        const uint jobs = parser.value(QStringLiteral("jobs")).toUInt(&ok);
        if (!ok || jobs == 0 || jobs > 1024) {
            return QStringLiteral("--jobs takes a number from 1 to 1024");
        }
        options.jobs = jobs;
    }
    if (options.files.isEmpty()) {
        return QStringLiteral("no report files to check");
    }
    return {};
}

// The rows of the gradebook: printed as they come, or with a key at the
// end, once the grading has given the tables their tasks.
class Rows {
  public:
    Rows(std::ostream& out, bool graded) : out_(out), graded_(graded) { out_ << GradebookHeader(graded_); }

    void add(const QString& file, const QString& student, const QString& item, Verdict verdict,
             const QString& reason) {
        items_.push_back({file, student, item, verdict, reason, std::nullopt, 0});
        if (!graded_) {
            out_ << GradebookRow(items_.back(), false);
            out_.flush();
        }
    }

    std::vector<GradebookItem>& items() { return items_; }

    void printGraded() {
        for (const GradebookItem& item : items_) {
            out_ << GradebookRow(item, true);
        }
    }

  private:
    std::ostream& out_;
    bool graded_;
    std::vector<GradebookItem> items_;
};

// The student handing a file in, where its name holds their id as a word
// of its own (as the window's report files and the variant files give it):
// the longest such id.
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

// The file's text, or a reason why it has none.
std::optional<QString> FileText(const QString& path, QString& reason) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("файл не читается: ") + file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.read(MaxReportFileBytes + 1);
    if (bytes.size() > MaxReportFileBytes) {
        reason = QStringLiteral("файл больше %1 МиБ").arg(MaxReportFileBytes / (qint64{1024} * 1024));
        return std::nullopt;
    }
    if (LooksLikeRtf(bytes)) {
        QTextDocument document;
        try {
            ReadRtf(bytes, document);
        } catch (const AppError& error) {
            reason = QStringLiteral("RTF не читается: ") + error.message();
            return std::nullopt;
        }
        return DocumentPlainText(document);
    }
    std::optional<QString> text = DecodePlainText(bytes);
    if (!text) {
        reason = QStringLiteral("ни RTF, ни текст");
    }
    return text;
}

// The file's series' tables after its reports, each run again on `jobs`
// threads; those made again go to the grading with their plan and result.
void CheckTables(const QString& path, const std::vector<FoundTable>& tables,
                 const std::optional<QString>& submitter, const VariantsById& variants, unsigned jobs,
                 Rows& rows, TablesByStudent& remade) {
    const std::vector<TableVerdict> verdicts = CheckTables(tables, variants, submitter, jobs);
    for (std::size_t k = 0; k < verdicts.size(); ++k) {
        const TableVerdict& verdict = verdicts[k];
        const QString item = QStringLiteral("table %1").arg(k + 1);
        rows.add(path, verdict.student, item, verdict.verdict, verdict.reason);
        if (verdict.plan && verdict.result) {
            remade[verdict.student].push_back({path, item, verdict.verdict, verdict.reason,
                                               verdict.ownVariant, *verdict.plan, *verdict.result});
        }
    }
    if (verdicts.size() < tables.size()) {
        rows.add(
            path, submitter.value_or(QString()),
            QStringLiteral("tables %1-%2").arg(verdicts.size() + 1).arg(tables.size()), Verdict::Unverifiable,
            QStringLiteral("больше %1 таблиц в одном файле: остальные не проверены").arg(MaxTablesPerFile));
    }
}

void CheckFile(const QString& path, const Roster& roster, const VariantsById& variants, unsigned jobs,
               Rows& rows, TablesByStudent& remade) {
    const std::optional<QString> submitter = Submitter(path, roster);
    QString reason;
    const std::optional<QString> text = FileText(path, reason);
    if (!text) {
        rows.add(path, submitter.value_or(QString()), QString(), Verdict::Unverifiable, reason);
        return;
    }
    const QStringList lines = TextLines(*text);
    const std::vector<FoundReport> reports = FindReports(lines);
    const std::vector<FoundTable> tables = FindTables(lines);
    if (reports.empty() && tables.empty()) {
        rows.add(path, submitter.value_or(QString()), QString(), Verdict::Unverifiable,
                 QStringLiteral("в файле нет отчёта"));
        return;
    }
    // A hostile file of many runs that each claim the most work would keep the checker for hours.
    const std::size_t checked = std::min(reports.size(), MaxReportsPerFile);
    for (std::size_t k = 0; k < checked; ++k) {
        const ReportVerdict verdict = CheckReport(reports[k], variants, submitter);
        rows.add(path, verdict.student, QStringLiteral("report %1").arg(k + 1), verdict.verdict,
                 verdict.reason);
    }
    if (checked < reports.size()) {
        rows.add(
            path, submitter.value_or(QString()),
            QStringLiteral("reports %1-%2").arg(checked + 1).arg(reports.size()), Verdict::Unverifiable,
            QStringLiteral("больше %1 отчётов в одном файле: остальные не проверены").arg(MaxReportsPerFile));
    }
    CheckTables(path, tables, submitter, variants, jobs, rows, remade);
}

// Each student's feedback sheet in `folder`, named after their variant file.
void WriteFeedback(const QString& folder, const Roster& roster, const std::vector<GradebookItem>& items,
                   const std::optional<CourseGrades>& grades) {
    if (!QDir().mkpath(folder)) {
        RaiseFileError(ErrorKind::FileNotCreated, QFileInfo(folder).absoluteFilePath(),
                       QStringLiteral("the folder cannot be made"));
    }
    const std::vector<QString> names = VariantFileNames(roster);
    for (std::size_t i = 0; i < roster.students.size(); ++i) {
        const Student& student = roster.students[i];
        std::vector<GradebookItem> theirs;
        std::copy_if(items.begin(), items.end(), std::back_inserter(theirs),
                     [&student](const GradebookItem& item) { return item.student == student.id; });
        SaveSheetDocument(
            FeedbackSheet(student, theirs, grades ? std::optional(grades->students[i]) : std::nullopt),
            QDir(folder).filePath(FeedbackFileName(names[i])));
    }
}

} // namespace

int RunCheckCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    CheckOptions options;
    if (const QString problem = ReadOptions(arguments, options); !problem.isEmpty()) {
        err << "packetsim-batch: check: " << problem.toStdString() << "\n"
            << "Try 'packetsim-batch --help' for more information.\n";
        return 2;
    }
    Roster roster;
    CourseVariants course;
    std::optional<std::vector<KeyRow>> key;
    try {
        const VariantTemplate variantTemplate = options.templateFile.isEmpty()
                                                    ? DefaultVariantTemplate()
                                                    : LoadVariantTemplate(options.templateFile);
        roster = LoadRoster(options.roster);
        course = DeriveVariants(variantTemplate, LoadCourseSecret(options.secretFile), roster);
        if (!options.key.isEmpty()) {
            key = LoadKeyCsv(options.key);
        }
    } catch (const AppError& error) {
        err << "packetsim-batch: check: " << error.message().toStdString() << "\n";
        return 2;
    }
    VariantsById variants;
    for (const Variant& variant : course.variants) {
        variants.emplace(variant.student.id, &variant);
    }
    Rows rows(out, key.has_value());
    // Each table made again, by student id, for the grading.
    TablesByStudent tables;
    for (const QString& path : options.files) {
        CheckFile(path, roster, variants, options.jobs, rows, tables);
    }
    std::optional<CourseGrades> grades;
    if (key) {
        grades = GradeCourse(roster, *key, tables, rows.items());
        rows.printGraded();
    }
    out.flush();
    try {
        if (grades && !options.grades.isEmpty()) {
            WriteReplacingFile(options.grades, GradesCsv(grades->students, grades->tasks));
        }
        if (!options.feedback.isEmpty()) {
            WriteFeedback(options.feedback, roster, rows.items(), grades);
        }
    } catch (const AppError& error) {
        err << "packetsim-batch: check: " << error.message().toStdString() << "\n";
        return 1;
    }
    return 0;
}

} // namespace packetsim
