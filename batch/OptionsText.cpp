#include "batch/BatchOptions.h"
#include "experiments/Figures.h"
#include "model/InitialFields.h"

#include <QRegularExpression>

#include <algorithm>

namespace packetsim {

namespace {

// Writes one entry per row of the table, in table order, and then the failures switch, which is a
// check box and has no row of its own.
QString ParameterHelp() {
    QString text =
        QStringLiteral("Model parameters. Each stands for a field of the window and is read by the same\n"
                       "rules; the default is the field's initial value.\n");
    for (const auto& field : ParameterSpecs()) {
        // The placeholder tells the reader which rule applies: X for a fraction, N for a whole
        // number, as in --lambda1 X and --t2 N.
        const QString value = field.kind == ParameterKind::Float ? QStringLiteral("X") : QStringLiteral("N");
        // One arg() call with all six texts fills the markers in a single pass, so a percent sign
        // within a label or meaning could not be taken for a marker. Labels and meanings are
        // decoded as UTF-8 because some labels are Cyrillic.
        text += QStringLiteral("  --%1 %2\n      field \"%3\" (%4): %5.\n      Default %6.\n")
                    .arg(QString::fromLatin1(field.option), value, QString::fromUtf8(field.windowLabel),
                         QString::fromLatin1(field.fieldName), QString::fromUtf8(field.meaning),
                         InitialFieldText(field.field, u'.'));
    }
    // Written by hand, so a change to the label, the check box or the default has to be repeated
    // here.
    text += QStringLiteral("  --no-failures\n"
                           "      check box \"Возможны сбои\" (cbSboi) cleared: no transfer fails.\n"
                           "      Default: checked, a transfer fails with a probability of about 2.3 %.\n");
    return text;
}

} // namespace

QString HelpText() {
    return QStringLiteral(
               "Usage: packetsim-batch [options]\n"
               "       packetsim-batch merge [--summary-file FILE] RUNS...\n"
               "       packetsim-batch variants --roster ROSTER.csv --secret-file KEY --out DIR\n"
               "                                [--template FILE] [--key-runs N] [--jobs N]\n"
               "       packetsim-batch check --roster ROSTER.csv --secret-file KEY [--template FILE]\n"
               "                             [--key KEY.csv [--grades FILE]] [--feedback DIR] [--jobs N]\n"
               "                             REPORT|FOLDER...\n"
               "Runs the packet network model without a window, a number of times, at one point or\n"
               "at every point of a sweep, and prints each run's results and a summary.\n\n") +
           ParameterHelp() +
           QStringLiteral(
               "\nSweeps:\n"
               "  --vary NAME=LIST  run every value of a parameter: a list 5,10,15 (use ; between\n"
               "                  values with decimal commas: 0,05;0,1) or a range START:END:STEP, both\n"
               "                  ends included, computed in decimal text: lambda1=0.05:0.10:0.01 gives\n"
               "                  0.05, 0.06 .. 0.10 exactly. NAME is a parameter option above, or failures\n"
               "                  with the values on and off. Each value is read by its field's rules. Two\n"
               "                  --vary options make a grid; the first changes slowest.\n"
               "                  At most 10000 values, 100000 points and 10^12 runs.\n"
               "  Common random numbers: run k draws from the stream seeded S + k at every point, so\n"
               "  the points differ by their parameters and not by their luck, and the comparison\n"
               "  between points is sharper than the intervals of each alone suggest.\n"
               "\nBatch:\n"
               "  --runs R        runs at every point (default 1); with --precision the least (default 10).\n"
               "  --precision FIGURE=X%   run each point until the 95 % interval of FIGURE's mean (a\n"
               "                  column name of the runs table) is at most X % of the mean on either\n"
               "                  side, checked after every run from --runs on; run k is still seeded\n"
               "                  S + k. The summary's runs column says how many each point took.\n"
               "  --max-runs M    with --precision: a point stops at M runs (default 10000) even if the\n"
               "                  precision is not reached.\n"
               "  --first-run K   number the runs K .. K+R-1, with seeds S+K .. (default 0): cuts a batch\n"
               "                  into shards that `packetsim-batch merge` joins again.\n"
               "  --seed S        seed of the batch, 0 to 18446744073709551615: run k draws from its own\n"
               "                  random stream seeded S + k (modulo 2^64). Default: from the clock\n"
               "                  (nanoseconds since 1970, below 2^53 so that JavaScript and R read it\n"
               "                  exactly), printed so that the batch can be repeated.\n"
               "  --jobs J        worker threads (default: the number of cores); the results do not\n"
               "                  depend on it.\n"
               "  --format F      text, csv or json (default text).\n"
               "  --summary-file FILE   the summary table, one row per point, in the format.\n"
               "  --manifest-file FILE  the manifest: one JSON object with every parameter, the axes,\n"
               "                  the seed and the command that repeats the batch.\n"
               "  --compare-file FILE  paired differences, as CSV: for every point but the reference,\n"
               "                  each figure's mean of run k here minus run k at the reference\n"
               "                  (.diff), the 95 % interval of those run-by-run differences (.diffLow,\n"
               "                  .diffHigh; Student t, n-1) and the runs counted (.diffN). The column\n"
               "                  reference names the reference point. Needs two points or more.\n"
               "  --reference N   the reference point: N-th point of the sweep, in the order of the\n"
               "                  runs table, from 1 (default 1).\n"
               "  --max-ticks N   stop a run that has not ended after N model ticks and report it as an\n"
               "                  error of kind TickLimit (default 100000000; 0: no limit but the model\n"
               "                  clock's own, which ends a run with \"Integer overflow\" after "
               "4294967295).\n"
               "  --chart FIGURE[,FIGURE...]  draw each figure (a column name of the csv runs table)\n"
               "                  against the first numeric varied parameter, means with 95 % interval\n"
               "                  whiskers and a line per value of the other one; with nothing varied,\n"
               "                  its histogram over the runs. Needs --chart-file; no display needed.\n"
               "  --chart-file FILE  .svg or .png.\n"
               "  --theory        the theory beside the simulation: after FIGURE.n of each figure the\n"
               "                  theory speaks of, FIGURE.theory (its steady-state value; empty where it\n"
               "                  gives none) and FIGURE.theoryKind (exact, approximate or\n"
               "                  simulationOnly) in the summary; --chart draws its dashed curves over\n"
               "                  the means.\n"
               "  --streams single|separate  single (default): every draw from the run's one stream,\n"
               "                  as the window's runs; separate: arrivals, each link's durations, the\n"
               "                  failure draws and the reserve durations each from a stream of its own,\n"
               "                  derived from the run's seed, so that run k of two points whose failures\n"
               "                  differ still shares every arrival and duration.\n"
               "  --trace FILE    the single run's transfer attempts as CSV (link, packet, start_tick,\n"
               "                  end_tick, outcome, reserve, duration_ms); packets are numbered by\n"
               "                  arrival and followed in first-in-first-out order. One run only.\n"
               "  -h, --help      show this text.\n"
               "  -v, --version   show the program's name and version.\n"
               "\n"
               "Numbers follow the window's rules: whole numbers in decimal or hexadecimal ($1F, 0x1F),\n"
               "0 to 2147483647; fractions with \".\" as decimal separator (\",\" is accepted too) and an\n"
               "optional exponent (1e-3).\n"
               "\n"
               "Output: each table is a file of its own, read without options by pandas or R.\n"
               "  Runs (standard output): csv a header line and one row per run; json JSON Lines, one\n"
               "        object per run; text per run a heading, the extra figures and the seventeen\n"
               "        lines of the results report, then the summary. Every run row carries all the\n"
               "        parameters (the varied ones too), so batches concatenated stay apart.\n"
               "  Summary (--summary-file; text: standard output): per point the parameters, then\n"
               "        each figure's mean, sd, ci95low, ci95high and n over the runs that finished,\n"
               "        then runs, failed (runs stopped with an error) and interrupted.\n"
               "  Manifest (--manifest-file).\n"
               "The intervals are Student-t 95 % confidence intervals of the mean (none for one run).\n"
               "Report line 14 (\"затраченное время\") shows the model time at which the run ended.\n"
               "The window's report shows one tick less: it copies the window's model-time field,\n"
               "which the last tick's display notification refreshes only after the report is\n"
               "written. The other lines agree.\n"
               "The same options with the same --seed give the same output byte for byte, whatever\n"
               "--jobs, with one exception: the date and time in the first line of each text report,\n"
               "which is the date and time at which the batch started.\n"
               "A progress bar with the runs done over the whole sweep and the time remaining appears\n"
               "on standard error when it is a terminal and the batch takes longer than a second.\n"
               "\n"
               "Merge: joins runs tables (--format csv or json) of shards into the runs table and the\n"
               "summary that one batch would give: runs in point order, then run order.\n"
               "\n"
               "Variants: a variant file for every student of a course, DIR/ID.variant (the id made a\n"
               "safe file name), drawn by HMAC-SHA-256 from the course secret in KEY and the\n"
               "student's id. ROSTER.csv is a teacher's export (UTF-8 or Windows-1251, \",\" or \";\");\n"
               "the template (default: the built-in assets/variant-template.txt) says what varies.\n"
               "A missing KEY is made from the system's secure random source, readable by its owner\n"
               "only; the secret is never printed. A draw is put back when it breaks a constraint,\n"
               "lies too near another student's, or its tasks would not work when run: a run over\n"
               "20000 ticks, a stage near saturation where a task needs it stable, Lambda1 values\n"
               "not on both sides of saturation, a reserve share that does not move across the\n"
               "thresholds. Says how many draws were put back, and why.\n"
               "Beside each variant file, DIR/ID.sheet.rtf: the student's assignment sheet (name,\n"
               "group, id, the fields to type in, each task's values and runs a point, then the\n"
               "assignment). For the teacher, DIR/key.csv and DIR/key.rtf: for every student, task,\n"
               "point and figure the task asks about, the reference mean and its 95 % interval from\n"
               "--key-runs N runs a point (default 10000; 0 writes no key), under common random\n"
               "numbers: run k of every point of a student from the stream seeded K + k, K the key\n"
               "seed (the csv's seed column), derived from the variant but not the student's own\n"
               "seed. For task 5 (runs in 10, 50, 200) each row holds the reference of the variant's\n"
               "own point and its interval, not the wider one of a mean of that many runs. The key\n"
               "runs on --jobs N threads (default: every hardware thread) and is the same byte for\n"
               "byte whatever --jobs; its progress goes to standard error.\n"
               "\n"
               "Check: reads each REPORT (RTF or plain text), finds every report with its line of\n"
               "provenance, recomputes the student's variant from ROSTER.csv and KEY (never a missing\n"
               "KEY made anew), runs the run again from the variant's seed at the place the line gives,\n"
               "and compares every figure line. Prints a CSV gradebook: file,student,item,verdict,\n"
               "reason, the verdict genuine, edited, other-variant or unverifiable. A file whose\n"
               "name holds a student's id as a word of its own (as the window names the reports of a\n"
               "variant) is that student's: another student's report in it is other-variant.\n"
               "Each series' table («Добавить в отчёт») with its line «Параметры серии:» is run\n"
               "again and compared cell by cell; its rows, item \"table K\", follow the file's reports.\n"
               "  --key KEY.csv   the teacher's key (a spreadsheet's re-save too: \";\", decimal\n"
               "                  commas): grades every student of ROSTER.csv on each task of the key.\n"
               "                  A task passes (1 point) when its table is genuine, of the student's\n"
               "                  variant, over the task's parameter and values, each point's mean\n"
               "                  within t*s/sqrt(n) (plus the key's half-width) of the key's, from the\n"
               "                  student's own n runs: t at 1 - 2.5 %/m for a task of m checks, so that\n"
               "                  the task as a whole is held to 95 %; s never below the key's spread.\n"
               "                  The task's trend must hold where the key shows it beyond that noise.\n"
               "                  The gradebook gains the columns task,grade: the task a table\n"
               "                  answered and its points (empty on reports).\n"
               "  --grades FILE   with --key: one row per student, id,name,group, a column per task\n"
               "                  (\"Задание N\") and \"Итого\", UTF-8 with BOM, for a gradebook import\n"
               "                  by ID number (Moodle: map \"id\" to the user's ID number).\n"
               "  --feedback DIR  a Russian feedback sheet per student, DIR/ID.feedback.rtf: each item's\n"
               "                  verdict and reason and, with --key, each task's grade and reasons.\n"
               "  --jobs N        the threads a table's series runs on again (default: every core).\n"
               "\n"
               "Ctrl+C (SIGINT) or SIGTERM: no further run starts, the runs in progress finish, every\n"
               "line written is whole, and the summary covers the runs done and says interrupted.\n"
               "\n"
               "Exit status: 0 all runs finished; 1 a run stopped with an error (the other runs still\n"
               "ran and are reported); 2 a bad option or value (nothing is run); 130 interrupted.\n");
}

QString VersionText() {
    // PACKETSIM_VERSION has to be a string literal, because the compiler joins it with its
    // neighbours before QStringLiteral sees the text.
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
    if (options.precision) {
        command += QStringLiteral(" --precision %1=%2% --max-runs %3")
                       .arg(QString::fromStdString(Figures().at(options.precision->figure).name))
                       .arg(100 * options.precision->relative, 0, 'g', 15)
                       .arg(options.precision->maxRuns);
    }
    if (options.theory) {
        command += QStringLiteral(" --theory");
    }
    if (options.separateStreams) {
        command += QStringLiteral(" --streams separate");
    }
    command += QStringLiteral(" --runs %1 --seed %2 --max-ticks %3 --format %4")
                   .arg(options.runs)
                   .arg(seed)
                   .arg(options.maxTicks)
                   .arg(QString::fromLatin1(FormatName(options.format)));
    return command;
}

} // namespace packetsim
