#include "batch/CheckCommand.h"

#include "course/SubmissionCheck.h"
#include "richtext/DocumentText.h"
#include "text/AppError.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace packetsim {

namespace {

struct CheckOptions {
    QString roster;
    QString secretFile;
    QString templateFile;
    QStringList files;
};

QString ReadOptions(const QStringList& arguments, CheckOptions& options) {
    QCommandLineParser parser;
    for (const char* name : {"roster", "secret-file", "template"}) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("file")));
    }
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
    options.files = parser.positionalArguments();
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
    try {
        course = LoadSubmissionCourse(options.roster, options.secretFile, options.templateFile);
    } catch (const AppError& error) {
        err << "packetsim-batch: check: " << error.message().toStdString() << "\n";
        return 2;
    }
    out << GradebookHeader();
    // Row by row as each work is checked: a long check shows its progress in the gradebook itself.
    for (const SubmissionFile& file : FindSubmissionFiles(options.files)) {
        for (const CheckedItem& item : CheckSubmissionFile(file, course, DocumentText)) {
            out << GradebookRow(item);
        }
        out.flush();
    }
    return 0;
}

} // namespace packetsim
