// packetsim: the animated window program.

#include "course/VariantFile.h"
#include "text/AppError.h"
#include "text/SeedText.h"
#include "ui/ConsoleOutput.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindowSet.h"
#include "ui/ReportRecovery.h"
#include "ui/RunSession.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstring>

namespace {

// --version and --help print a line and end: they need no display, so that
// they work over ssh or in a terminal without a desktop.
bool OnlyPrints(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-v", "--version", "-h", "--help", "--help-all", "-?"}) {
            if (std::strcmp(argv[i], option) == 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (OnlyPrints(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    packetsim::SetUpApplication(application, QStringLiteral(PACKETSIM_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Animated model of a store-and-forward packet network, for teaching simulation."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption seedOption(
        QStringLiteral("seed"),
        QStringLiteral("Seeds the random stream with N instead of the clock; every run continues it."),
        QStringLiteral("N"));
    parser.addOption(seedOption);
    const QCommandLineOption variantOption(
        QStringLiteral("variant"),
        QStringLiteral("Opens a student's variant: its fields, and a provenance line below every report."),
        QStringLiteral("FILE"));
    parser.addOption(variantOption);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A variant file to open, as --variant FILE does (a file "
                                                "manager's double click gives it so)."),
                                 QStringLiteral("[FILE]"));
    // Parsed and answered here rather than by QCommandLineParser::process,
    // which on Windows shows the text in a message box whenever the program
    // has no console window: a --version in a script would wait for a click.
    if (!parser.parse(QCoreApplication::arguments())) {
        packetsim::ReachStartingConsole();
        std::fprintf(stderr, "packetsim: %s\n", qPrintable(parser.errorText()));
        return 1;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        // Only Qt can list its own options.
        packetsim::ReachStartingConsole();
        parser.process(application);
    }
    const bool help = parser.isSet(QStringLiteral("help"));
    if (help || parser.isSet(QStringLiteral("version"))) {
        packetsim::ReachStartingConsole();
        const QString text = help ? parser.helpText()
                                  : QStringLiteral("packetsim %1\n").arg(QApplication::applicationVersion());
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    std::optional<std::uint64_t> seed;
    if (parser.isSet(seedOption)) {
        try {
            seed = packetsim::ReadSeed(parser.value(seedOption));
        } catch (const packetsim::AppError& error) {
            std::fprintf(stderr, "packetsim: --seed: %s\n", qPrintable(error.message()));
            return 2;
        }
    }

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1 || (!files.isEmpty() && parser.isSet(variantOption))) {
        packetsim::ReachStartingConsole();
        std::fprintf(stderr, "packetsim: one variant file at most\n");
        return 2;
    }
    std::optional<packetsim::Variant> variant;
    if (parser.isSet(variantOption) || !files.isEmpty()) {
        try {
            variant =
                packetsim::LoadVariantFile(files.isEmpty() ? parser.value(variantOption) : files.first());
        } catch (const packetsim::AppError& error) {
            packetsim::ReachStartingConsole();
            std::fprintf(stderr, "packetsim: --variant: %s\n", error.message().toLocal8Bit().constData());
            return 2;
        }
    }

    packetsim::RunSession session(seed);
    const packetsim::ProgramWindowSet windows(
        session, {.recoveryFolder = packetsim::ReportRecovery::standardFolder(), .formats = {}});
    if (variant) {
        windows.main().openVariant(*variant);
    }
    windows.main().show();
    QApplication::exec();
    return 0;
}
