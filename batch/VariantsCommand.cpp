#include "batch/VariantsCommand.h"

#include "batch/AssignmentSheet.h"
#include "batch/AssignmentText.h"
#include "batch/KeyDocument.h"
#include "batch/ProgressBar.h"
#include "course/CourseSecret.h"
#include "course/CourseVariants.h"
#include "course/KeyReferences.h"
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

#include <algorithm>
#include <optional>

namespace packetsim {

namespace {

struct VariantsOptions {
    QString roster;
    QString secretFile;
    QString out;
    QString templateFile;                   // empty: the built-in template
    std::uint64_t keyRuns = DefaultKeyRuns; // 0: no key
    unsigned jobs = 0;                      // 0: every core
};

// A count option's value, or none with `problem` set.
std::optional<std::uint64_t> CountOption(const QCommandLineParser& parser, const char* name,
                                         std::uint64_t most, QString& problem) {
    bool ok = false;
    const QString text = parser.value(QString::fromLatin1(name));
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value > most) {
        problem = QStringLiteral("--%1 takes a whole number from 0 to %2, not '%3'")
                      .arg(QString::fromLatin1(name))
                      .arg(most)
                      .arg(text);
        return std::nullopt;
    }
    return value;
}

int Refuse(const QString& message, std::ostream& err) {
    err << "packetsim-batch: variants: " << message.toStdString() << "\n"
        << "Try 'packetsim-batch --help' for more information.\n";
    return 2;
}

// The options, or a message naming what is wrong.
QString ReadOptions(const QStringList& arguments, VariantsOptions& options) {
    QCommandLineParser parser;
    for (const char* name : {"roster", "secret-file", "out", "template", "key-runs", "jobs"}) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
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
    QString problem;
    if (parser.isSet(QStringLiteral("key-runs"))) {
        const auto runs = CountOption(parser, "key-runs", MaxKeyRuns, problem);
        if (!runs || *runs == 1) {
            return problem.isEmpty() ? QStringLiteral("--key-runs takes 0 (no key) or at least 2 runs")
                                     : problem;
        }
        options.keyRuns = *runs;
    }
    if (parser.isSet(QStringLiteral("jobs"))) {
        const auto jobs = CountOption(parser, "jobs", 1024, problem);
        if (!jobs) {
            return problem;
        }
        options.jobs = static_cast<unsigned>(*jobs);
    }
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

// A student's sheet beside their variant file: the same stem.
QString SheetName(const QString& variantFile) {
    QString stem = variantFile;
    stem.chop(static_cast<qsizetype>(sizeof ".variant") - 1);
    return stem + QStringLiteral(".sheet.rtf");
}

// The key takes minutes: a bar on a terminal, else a line per student.
// False when interrupted, with nothing of the key written.
bool WriteKey(const std::vector<Variant>& variants, const VariantsOptions& options, const QDir& folder,
              std::ostream& err, const BatchEnvironment& environment) {
    KeyControl control;
    control.jobs = options.jobs != 0 ? options.jobs : std::max(environment.cores, 1U);
    control.cancel = environment.interrupt;
    std::uint64_t total = 0;
    for (const Variant& variant : variants) {
        total += KeyPoints(variant).size() * options.keyRuns;
    }
    err << "packetsim-batch: variants: the key, " << total << " runs (" << options.keyRuns << " a point) on "
        << control.jobs << (control.jobs == 1 ? " thread\n" : " threads\n");
    std::optional<ProgressBar> bar;
    if (environment.progress) {
        bar.emplace(*environment.progress, total);
        control.progress = [&bar](std::uint64_t finished, std::uint64_t) { bar->update(finished); };
    } else {
        control.studentDone = [&err, &variants](std::size_t student) {
            err << "packetsim-batch: variants: key: " << student + 1 << " of " << variants.size()
                << " students\n";
            err.flush();
        };
    }
    const KeyResult key = ComputeKey(variants, options.keyRuns, control);
    if (bar) {
        bar->erase();
    }
    if (!key.complete) {
        return false;
    }
    WriteFile(folder.filePath(QStringLiteral("key.csv")), KeyCsv(key.rows));
    WriteFile(folder.filePath(QStringLiteral("key.rtf")),
              WriteKeyDocument(variants, key.rows, options.keyRuns));
    return true;
}

} // namespace

int RunVariantsCommand(const QStringList& arguments, std::ostream& out, std::ostream& err,
                       const BatchEnvironment& environment) {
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
            WriteFile(folder.filePath(SheetName(names[i])),
                      WriteAssignmentSheet(course.variants[i], AssignmentRtfText()));
        }
        if (options.keyRuns != 0 && !WriteKey(course.variants, options, folder, err, environment)) {
            err << "packetsim-batch: variants: interrupted: the variant files and sheets are written, "
                   "the key is not\n";
            return 130;
        }
    } catch (const AppError& error) {
        err << "packetsim-batch: variants: " << error.message().toStdString() << "\n";
        return writing ? 1 : 2;
    }
    out << course.variants.size() << " variant files written to "
        << QDir::toNativeSeparators(options.out).toStdString()
        << ", each with its assignment sheet (ID.sheet.rtf)";
    if (options.keyRuns != 0) {
        out << ", and the key (key.csv, key.rtf) at " << options.keyRuns << " runs a point";
    }
    out << "\n";
    TellRedraws(course.redraws, out);
    return 0;
}

} // namespace packetsim
