#pragma once
// A series' table in a student's report proved or not: its provenance line
// read, the variant it names recomputed from the roster and the secret (the
// line's fields are held against the variant, never taken on trust), the
// series run again headless and every cell compared. The text is
// untrusted: bounded work and a verdict, never a crash.

#include "course/ReportCheck.h"
#include "experiments/IntervalEstimate.h"
#include "experiments/Series.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace packetsim {

// A table found in a text, as its lines hold it.
struct FoundTable {
    int line = 0; // of its first row, from 1 (of the provenance line, for one with no table)
    // Its column heads (the points, «Разность»; none where the line above
    // the figures is missing), then a row per figure: its wording, then a
    // cell per column.
    QStringList heads;
    std::vector<QStringList> rows;
    std::optional<QString> provenance;
    // Why its cells could not be put back into rows (a table saved a cell a
    // line whose count does not fit its columns), in Russian; none when they could.
    std::optional<QString> fault;
};

// The cells of a table's line as text holds it: apart by tabs (a table read
// from RTF, or saved as text), else by two blanks or more (the fixed-width
// lines, or a table typed in); each trimmed.
QStringList TableCells(const QString& line);

inline constexpr qsizetype MaxTableRows = 200;

// Every table of a text in order: lines whose first cell is a figure's
// wording (experiments/Figures.h) are its rows, the line above them its
// heads, and a series' provenance line within the three lines after them its
// own. A provenance line with no table before it is a table of no rows. A
// table saved as text a cell a line (a figure's wording alone on its line,
// its cells on the lines after it) is one table too: its provenance tells
// its columns, so its cells are put back into rows and its heads are the
// lines just above its first wording. At most MaxScannedLines lines are
// looked at.
std::vector<FoundTable> FindTables(const QStringList& lines);

struct TableCheckLimits {
    std::uint64_t maxRuns = 1'000'000;         // of the series: points × runs a point (a goal's most)
    std::uint64_t maxPackets = 100'000;        // of a run
    std::uint64_t maxPacketRuns = 200'000'000; // runs × packets, what the ticks come to
    std::uint64_t maxTicks = 100'000'000;      // of a run, before it is stopped
    // What the tables of one file may take together (CheckTables): a file of
    // many large tables does not keep the checker for hours.
    std::uint64_t maxRunsPerFile = 4'000'000;
};

// The verdict on one table, and for the grading the series behind it.
struct TableVerdict {
    QString student; // the id the provenance names, else the one handing it in
    Verdict verdict = Verdict::Unverifiable;
    QString reason; // empty for a genuine table
    // When the series was run again (genuine or edited): its plan as the
    // provenance gives it ("." as decimal separator: the varied parameters
    // in `axes` with the points' values, `runsPerPoint`, `precision`,
    // `seed`, the fields in `base`) and what the runs gave, per point in the
    // order of the plan's points; with two points the paired differences,
    // one per figure of Figures(), else none.
    std::optional<SeriesPlan> plan;
    std::optional<SeriesResult> result;
    // Run again under the variant's own fields (as every table run again
    // is: other fields are other-variant) and from the variant's seed, as the
    // series window starts with it.
    bool ownVariant = false;
    std::vector<FigureSummary> differences;
};

// The verdict on one table. `submitter` as CheckReport takes it; the series
// runs on `jobs` worker threads. Fields the variant fixes must be its own,
// at every point; a parameter a task of the variant varies may take any
// value. A series that claims more work than `limits` is not run. When
// `cancel` is set the series stops, and the verdict is not to be used.
TableVerdict CheckTable(const FoundTable& table, const VariantsById& variants,
                        const std::optional<QString>& submitter, unsigned jobs,
                        const TableCheckLimits& limits = {}, const std::atomic<bool>* cancel = nullptr);

inline constexpr std::size_t MaxTablesPerFile = 100;

// The first MaxTablesPerFile tables of a file in order, each as CheckTable
// gives it, the runs of each counted against the file's maxRunsPerFile: one
// that claims more than is left is not run (unverifiable).
// When `cancel` is set it stops, with the verdicts so far, the last not to be used.
std::vector<TableVerdict> CheckTables(const std::vector<FoundTable>& tables, const VariantsById& variants,
                                      const std::optional<QString>& submitter, unsigned jobs,
                                      const TableCheckLimits& limits = {},
                                      const std::atomic<bool>* cancel = nullptr);

} // namespace packetsim
