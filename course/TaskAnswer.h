#pragma once
// A task's answer as the checker re-ran it: the student's series table (or,
// for a task that repeats runs, its tables of one point each), the
// parameter it varied and, at each point, the summary of every figure.

#include "course/ReportCheck.h"
#include "experiments/IntervalEstimate.h"
#include "experiments/Series.h"

#include <QString>

#include <vector>

namespace packetsim {

// A varied "parameter" that is no parameter: the runs a point, of a task
// that repeats the same point with more and more runs.
inline constexpr char RunsParameter[] = "runs";

struct AnswerPoint {
    QString value;                      // as a variant holds it: "5", "0.1", "on"; the runs for RunsParameter
    std::vector<FigureSummary> figures; // indexed like Figures()
};

// A table by the file it came in and its item in the gradebook.
struct TableSource {
    QString file;
    QString item;
    bool operator==(const TableSource&) const = default;
};

struct TaskAnswer {
    QString item; // the table (or tables, joined by ", ") as the gradebook's item column names it
    std::vector<TableSource> sources; // the tables it was taken from
    Verdict verdict = Verdict::Unverifiable;
    QString reason;          // the verdict's, empty when genuine
    bool ownVariant = false; // its fixed fields and seed are the student's variant's
    QString parameter;       // ParameterOption of the varied parameter, or RunsParameter
    std::vector<AnswerPoint> points;
};

// A table as the checker made it again: its verdict, the plan it was run
// with and the result of the run.
struct CheckedSeries {
    QString file;
    QString item; // "table 1": the gradebook's item, unique within its file
    Verdict verdict = Verdict::Unverifiable;
    QString reason;
    bool ownVariant = false;
    SeriesPlan plan;
    SeriesResult result;
};

// The answers a student's tables give: one for each table that varies one
// parameter over more than one value, and one of RunsParameter that joins
// every table of a single point, ordered by their runs a point (the first
// table of each number of runs; a genuine one before others). A table of
// two varied parameters answers with its first one where the second has a
// single value, else not at all.
std::vector<TaskAnswer> TaskAnswers(const std::vector<CheckedSeries>& tables);

// The answer of one table: its points' values and summaries.
TaskAnswer AnswerOfSeries(const CheckedSeries& table);

} // namespace packetsim
