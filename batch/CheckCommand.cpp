#include "batch/CheckCommand.h"

#include "course/AnswerKey.h"
#include "course/CourseGrading.h"
#include "course/FeedbackFiles.h"
#include "course/Gradebook.h"
#include "course/SubmissionCheck.h"
#include "richtext/DocumentText.h"
#include "richtext/ReplacingFile.h"
#include "richtext/SheetDocument.h"
#include "text/AppError.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <optional>

namespace packetsim {

namespace {

struct CheckOptions {
    QString roster;
    QString secretFile;
    QString templateFile;
    QString key;
    QString grades;
    QString feedback;
    SubmissionLimits limits;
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
    if (parser.isSet(QStringLiteral("jobs"))) {
        bool ok = false;
        const uint jobs = parser.value(QStringLiteral("jobs")).toUInt(&ok);
        if (!ok || jobs == 0 || jobs > 1024) {
            return QStringLiteral("--jobs takes a number from 1 to 1024");
        }
        options.limits.jobs = jobs;
    }
    if (options.files.isEmpty()) {
        return QStringLiteral("no report files to check");
    }
    return {};
}

} // namespace

int RunCheckCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    CheckOptions options;
    if (const QString problem = ReadOptions(arguments, options); !problem.isEmpty()) {
        err << "packetsim-batch: check: " << problem.toStdString() << "\n"
            << "Try 'packetsim-batch --help' for more information.\n";
        return 2;
    }
    SubmissionCourse course;
    std::optional<std::vector<KeyRow>> key;
    try {
        course = LoadSubmissionCourse(options.roster, options.secretFile, options.templateFile);
        if (!options.key.isEmpty()) {
            key = LoadKeyCsv(options.key);
        }
    } catch (const AppError& error) {
        err << "packetsim-batch: check: " << error.message().toStdString() << "\n";
        return 2;
    }
    const bool graded = key.has_value();
    out << GradebookHeader(graded);
    std::vector<CheckedItem> items;
    TablesByStudent tables;
    for (const SubmissionFile& file : FindSubmissionFiles(options.files, options.limits)) {
        for (CheckedItem& item :
             CheckSubmissionFile(file, course, DocumentText, nullptr, options.limits, &tables)) {
            // Row by row as each work is checked, a long check shows its progress in the
            // gradebook itself; with a key the rows wait for the grades.
            if (!graded) {
                out << GradebookRow(item, false);
            }
            items.push_back(std::move(item));
        }
        out.flush();
    }
    std::optional<CourseGrades> grades;
    if (key) {
        grades = GradeCourse(course.roster, *key, tables, items);
        for (const CheckedItem& item : items) {
            out << GradebookRow(item, true);
        }
    }
    out.flush();
    try {
        if (grades && !options.grades.isEmpty()) {
            WriteReplacingFile(options.grades, GradesCsv(grades->students, grades->tasks));
        }
        if (!options.feedback.isEmpty()) {
            WriteFeedbackSheets(options.feedback, course.roster, items, grades, SaveSheetDocument);
        }
    } catch (const AppError& error) {
        err << "packetsim-batch: check: " << error.message().toStdString() << "\n";
        return 1;
    }
    return 0;
}

} // namespace packetsim
