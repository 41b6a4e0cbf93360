#include "batch/BatchOptions.h"

#include <QRegularExpression>

#include <algorithm>

namespace packetsim {

namespace {

QString ParameterHelp() {
    QString text =
        QStringLiteral("Model parameters. Each stands for a field of the window and is read by the same\n"
                       "rules; the default is the field's initial value.\n");
    for (const auto& field : ParameterSpecs()) {
        const QString value = field.kind == ParameterKind::Float ? QStringLiteral("X") : QStringLiteral("N");
        text += QStringLiteral("  --%1 %2\n      field \"%3\" (%4): %5.\n      Default %6.\n")
                    .arg(QString::fromLatin1(field.option), value, QString::fromUtf8(field.windowLabel),
                         QString::fromLatin1(field.fieldName), QString::fromUtf8(field.meaning),
                         QString::fromLatin1(field.initialText));
    }
    text += QStringLiteral("  --no-failures\n"
                           "      check box \"Возможны сбои\" (cbSboi) cleared: no transfer fails.\n"
                           "      Default: checked, a transfer fails with a probability of about 2.3 %.\n");
    return text;
}

} // namespace

QString HelpText() {
    return QStringLiteral("Usage: packetsim-batch [options]\n"
                          "Runs the packet network model without a window, a number of times, and prints\n"
                          "each run's results report and a summary of the batch.\n\n") +
           ParameterHelp() +
           QStringLiteral(
               "\nBatch:\n"
               "  --runs R        number of runs (default 1); they are numbered from 0.\n"
               "  --seed S        seed of the batch, 0 to 18446744073709551615: run k draws from its own\n"
               "                  random stream seeded S + k (modulo 2^64). Default: from the clock\n"
               "                  (nanoseconds since 1970), printed so that the batch can be repeated.\n"
               "  --jobs J        worker threads (default: the number of cores); the results do not\n"
               "                  depend on it.\n"
               "  --format F      text, csv or json (default text).\n"
               "  --max-ticks N   stop a run that has not ended after N model ticks and report it as an\n"
               "                  error of kind TickLimit (default 100000000; 0: no limit but the model\n"
               "                  clock's own, which ends a run with \"Integer overflow\" after "
               "4294967295).\n"
               "  -h, --help      show this text.\n"
               "  -v, --version   show the program's name and version.\n"
               "\n"
               "Numbers follow the window's rules: whole numbers in decimal or hexadecimal ($1F, 0x1F),\n"
               "0 to 2147483647; fractions with \".\" as decimal separator (\",\" is accepted too) and an\n"
               "optional exponent (1e-3).\n"
               "\n"
               "Output (standard output):\n"
               "  text  per run a heading, the extra figures and the seventeen lines of the results\n"
               "        report; then a summary table.\n"
               "  csv   a header line and one row per run.\n"
               "  json  JSON Lines: one object per run, then one summary object that holds the\n"
               "        manifest (every parameter and the seed).\n"
               "The summary gives, over the runs that finished, each figure's mean, sample standard\n"
               "deviation and Student-t 95 % confidence interval of the mean (none for a single run).\n"
               "The same options with the same --seed give the same output byte for byte, whatever\n"
               "--jobs, with one exception: the date and time in the first line of each text report,\n"
               "which is the date and time at which the batch started.\n"
               "A progress bar with the time remaining appears on standard error when it is a terminal\n"
               "and the batch takes longer than a second.\n"
               "\n"
               "Exit status: 0 all runs finished; 1 a run stopped with an error (the other runs still\n"
               "ran and are reported); 2 a bad option or value (nothing is run).\n");
}

QString VersionText() {
    return QStringLiteral("packetsim-batch " PACKETSIM_VERSION "\n");
}

QString RepeatCommand(const BatchOptions& options, std::uint64_t seed) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._+=,:-]+$"));
    const auto quoted = [](const QString& text) {
        if (plain.match(text).hasMatch()) {
            return text;
        }
        return QStringLiteral("'") + QString(text).replace(u'\'', QStringLiteral("'\\''")) +
               QStringLiteral("'");
    };
    const auto varied = [&options](const char* name) {
        return std::any_of(options.vary.begin(), options.vary.end(),
                           [name](const SweepAxis& axis) { return axis.name == QLatin1String(name); });
    };
    QString command = QStringLiteral("packetsim-batch");
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        if (varied(ParameterSpecs()[i].option)) {
            continue;
        }
        command +=
            QStringLiteral(" --%1 %2")
                .arg(QString::fromLatin1(ParameterSpecs()[i].option), quoted(options.parameters.texts[i]));
    }
    if (!options.parameters.failures && !varied("failures")) {
        command += QStringLiteral(" --no-failures");
    }
    for (const auto& axis : options.vary) {
        command += QStringLiteral(" --vary ") + quoted(axis.name + u'=' + axis.values.join(u','));
    }
    if (options.firstRun != 0) {
        command += QStringLiteral(" --first-run %1").arg(options.firstRun);
    }
    command += QStringLiteral(" --runs %1 --seed %2 --max-ticks %3 --format %4")
                   .arg(options.runs)
                   .arg(seed)
                   .arg(options.maxTicks)
                   .arg(QString::fromLatin1(FormatName(options.format)));
    return command;
}

} // namespace packetsim
