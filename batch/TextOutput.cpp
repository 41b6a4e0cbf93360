#include "batch/OutputWriter.h"
#include "experiments/Figures.h"
#include "experiments/NumberFormat.h"
#include "experiments/SeriesTheory.h"
#include "text/NumberText.h"

#include <limits>

namespace packetsim {

namespace {

// Text already as wide as the column comes back unchanged, so a long cell pushes the rest of its
// row to the right but loses no characters. The width counts bytes.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

std::string ExtraFigures(const RunResult& r) {
    std::string line = "utilisation % AB1, AB2, BC1, BC2 =";
    for (const double share : r.utilisation) {
        // The shares are fractions, so 0.5 is shown as 50 percent. Their order has to match the
        // names in the line's opening text.
        line += " " + FixedText(100.0L * share, 0).toStdString();
    }
    return line + "; max queue A = " + JsonNumber(r.maxQueueA) +
           ", max queue B = " + JsonNumber(r.maxQueueB) + "\n";
}

std::string ErrorLine(const RunError& error) {
    return "error " + error.kind.toStdString() + " at model time " +
           JsonNumber(std::uint64_t{error.modelTime}) + ": " + error.message.toStdString() + "\n";
}

std::string FigureRow(const std::string& name, const FigureSummary& figure) {
    constexpr std::size_t width = 16;
    // A missing interval becomes NaN, so the row keeps its five columns, where the CSV cells would
    // be left empty.
    const double low = figure.ci95 ? figure.ci95->first : std::numeric_limits<double>::quiet_NaN();
    const double high = figure.ci95 ? figure.ci95->second : std::numeric_limits<double>::quiet_NaN();
    return Padded(name, width) + Padded(ShortNumber(figure.mean), width) +
           Padded(ShortNumber(figure.std), width) + Padded(ShortNumber(low), width) + ShortNumber(high) +
           "\n";
}

std::string PointSummaryText(const SummaryRow& row) {
    const auto& summary = row.summary;
    std::string text = (row.label.isEmpty() ? std::string() : row.label.toStdString() + ": ") +
                       "summary over the " + JsonNumber(summary.finished()) + " finished runs of " +
                       JsonNumber(summary.runs()) + " (" + JsonNumber(summary.failed()) +
                       " stopped with an error): mean, sample standard deviation and Student-t 95 % "
                       "interval of the mean\n";
    if (row.precision) {
        const auto& precision = *row.precision;
        text +=
            "precision: " +
            (precision.relative ? "±" + ShortNumber(100 * *precision.relative) + " %" : std::string("none")) +
            " after " + JsonNumber(precision.runs) + " runs" +
            (precision.reached ? "" : ", not reached at the most runs") + "\n";
    }
    text += Padded("figure", 16) + Padded("mean", 16) + Padded("std", 16) + Padded("ci95 low", 16) +
            "ci95 high\n";
    const auto summaries = summary.figures();
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        text += FigureRow(Figures()[i].name, summaries[i]);
    }
    return text;
}

// --theory: the theory's steady-state value beside each figure it speaks of,
// its kind, and whether the 95 % interval above holds it.
std::string TheoryText(const SummaryTable& table, std::size_t row) {
    if (row >= table.theory.size()) {
        return {};
    }
    constexpr std::size_t width = 16;
    std::string text = "theory (steady state) beside the interval:\n" + Padded("figure", width) +
                       Padded("theory", width) + Padded("kind", width) + "verdict\n";
    const auto figures = table.rows[row].summary.figures();
    for (const TheoryCell& cell : table.theory[row]) {
        const char* verdict = "";
        switch (VerdictOf(cell.value, figures.at(cell.figure))) {
        case TheoryVerdict::Inside:
            verdict = "inside";
            break;
        case TheoryVerdict::Outside:
            verdict = "outside";
            break;
        case TheoryVerdict::NoInterval:
            verdict = "no interval";
            break;
        case TheoryVerdict::NoValue:
            verdict = "-";
            break;
        }
        text += Padded(Figures()[cell.figure].name, width) +
                Padded(cell.value ? ShortNumber(*cell.value) : std::string("-"), width) +
                Padded(cell.kind, width) + verdict + "\n";
    }
    return text;
}

class TextWriter final : public OutputWriter {
  public:
    using OutputWriter::OutputWriter;

    // With seed 100 the header says that run k uses seed 100 + k, so run 3 has seed 103. The
    // points are mentioned only when there is more than one, and the first run only when it isn't
    // 0.
    std::string header(const BatchContext& context) const override {
        const auto& options = context.options;
        const std::string points =
            options.points.size() > 1
                ? " at each of " + JsonNumber(std::uint64_t{options.points.size()}) + " points"
                : "";
        const std::string first = options.firstRun != 0 ? " from run " + JsonNumber(options.firstRun) : "";
        return "packetsim-batch: " + JsonNumber(options.runs) + " runs" + first + points + ", seed " +
               JsonNumber(context.seed) + " (run k uses seed " + JsonNumber(context.seed) + " + k" +
               (points.empty() ? "" : " at every point") +
               ")\nrepeat with: " + RepeatCommand(context.options, context.seed).toStdString() + "\n\n";
    }

    std::string run(const RunResult& r) const override {
        const QString& point = label(r);
        std::string text = "Run " + JsonNumber(r.run) + ", seed " + JsonNumber(r.seed) +
                           (point.isEmpty() ? "" : ", " + point.toStdString()) + "\n";
        // A failed run prints its error first and then still gives the utilisation, the queues and
        // whatever report lines it has.
        if (r.error) {
            text += ErrorLine(*r.error);
        }
        text += ExtraFigures(r);
        for (const QString& line : r.reportLines) {
            text += line.toStdString() + "\n";
        }
        if (r.error) {
            text += "\n"; // a finished report ends with its own empty line
        }
        return text;
    }

    std::string summary(const SummaryTable& table) const override {
        std::string text;
        if (table.interrupted) {
            text += "Interrupted: the summary covers only the runs that were done.\n";
        }
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            text += (i ? "\n" : "") + PointSummaryText(table.rows[i]) + TheoryText(table, i);
        }
        return text;
    }
};

} // namespace

std::unique_ptr<OutputWriter> MakeTextWriter(PointColumns points) {
    return std::make_unique<TextWriter>(std::move(points));
}

} // namespace packetsim
