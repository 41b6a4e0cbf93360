#include "batch/VariantsCommand.h"

#include "course/CourseSecret.h"
#include "course/CourseVariants.h"
#include "course/Roster.h"
#include "course/VariantFile.h"
#include "course/VariantFileName.h"
#include "course/VariantTemplate.h"
#include "text/AppError.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace packetsim {

namespace {

struct VariantsOptions {
    QString roster;
    QString secretFile;
    QString out;
    QString templateFile; // empty: the built-in template
};

int Refuse(const QString& message, std::ostream& err) {
    err << "packetsim-batch: variants: " << message.toStdString() << "\n"
        << "Try 'packetsim-batch --help' for more information.\n";
    return 2;
}

// The options, or a message naming what is wrong.
QString ReadOptions(const QStringList& arguments, VariantsOptions& options) {
    QCommandLineParser parser;
    for (const char* name : {"roster", "secret-file", "out", "template"}) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("file")));
    }
    if (!parser.parse(arguments)) {
        return parser.errorText();
    }
    if (!parser.positionalArguments().isEmpty()) {
        return QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
    }
    for (const char* name : {"roster", "secret-file", "out"}) {
        if (parser.value(QString::fromLatin1(name)).isEmpty()) {
            return QStringLiteral("--%1 is needed").arg(QString::fromLatin1(name));
        }
    }
    options.roster = parser.value(QStringLiteral("roster"));
    options.secretFile = parser.value(QStringLiteral("secret-file"));
    options.out = parser.value(QStringLiteral("out"));
    options.templateFile = parser.value(QStringLiteral("template"));
    return {};
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        RaiseFileError(ErrorKind::FileNotCreated, QFileInfo(path).absoluteFilePath(), file.errorString());
    }
}

void TellRedraws(const Redraws& redraws, std::ostream& out) {
    out << "redrawn: " << redraws.total() << "\n";
    for (const auto& [reason, count] : redraws.reasons) {
        out << "  " << count << " x " << reason.toStdString() << "\n";
    }
}

} // namespace

int RunVariantsCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    VariantsOptions options;
    if (const QString problem = ReadOptions(arguments, options); !problem.isEmpty()) {
        return Refuse(problem, err);
    }
    CourseVariants course;
    bool writing = false; // a failure before the files is the input's, and nothing is written
    try {
        const VariantTemplate variantTemplate = options.templateFile.isEmpty()
                                                    ? DefaultVariantTemplate()
                                                    : LoadVariantTemplate(options.templateFile);
        const Roster roster = LoadRoster(options.roster);
        const bool secretExisted = QFileInfo::exists(options.secretFile);
        const CourseSecret secret = LoadOrCreateCourseSecret(options.secretFile);
        if (!secretExisted) {
            err << "packetsim-batch: variants: a new course secret is in "
                << QDir::toNativeSeparators(options.secretFile).toStdString()
                << "; keep it: the same roster gives the same variants only with it\n";
        }
        course = DeriveVariants(variantTemplate, secret, roster);
        writing = true;
        if (!QDir().mkpath(options.out)) {
            RaiseFileError(ErrorKind::FileNotCreated, QFileInfo(options.out).absoluteFilePath(),
                           QStringLiteral("the folder cannot be made"));
        }
        const std::vector<QString> names = VariantFileNames(roster);
        const QDir folder(options.out);
        for (std::size_t i = 0; i < course.variants.size(); ++i) {
            WriteFile(folder.filePath(names[i]), WriteVariantFile(course.variants[i], secret));
        }
    } catch (const AppError& error) {
        err << "packetsim-batch: variants: " << error.message().toStdString() << "\n";
        return writing ? 1 : 2;
    }
    out << course.variants.size() << " variant files written to "
        << QDir::toNativeSeparators(options.out).toStdString() << "\n";
    TellRedraws(course.redraws, out);
    return 0;
}

} // namespace packetsim
