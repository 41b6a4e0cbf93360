#pragma once
// A student's report proved or not: its provenance line read, the variant
// it names recomputed from the roster and the secret (the line's own
// parameters are never taken on trust beyond the run's place in the
// stream), the run made again headless and every figure line compared.
// The text is untrusted: bounded work and a verdict, never a crash.

#include "course/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace packetsim {

enum class Verdict { Genuine, Edited, OtherVariant, Unverifiable };

// "genuine", "edited", "other-variant", "unverifiable".
const char* VerdictName(Verdict verdict);

// A report found in a text: the lines from its head on (up to seventeen;
// fewer where the text ends first) and the provenance line after it.
struct FoundReport {
    int line = 0; // of its head, from 1
    QStringList lines;
    std::optional<QString> provenance;
};

inline constexpr qsizetype MaxScannedLines = 200'000;

// Every report of a text in order: a line that ends a report's head («Работа
// модели закончена. Результаты:») begins one, and a provenance line within
// the three lines after its seventeenth, before the next head, is its own.
// A provenance line with no report before it is a report of no lines. At most
// MaxScannedLines lines are looked at.
std::vector<FoundReport> FindReports(const QStringList& lines);

// The text's lines, at any line break a file or a word processor uses.
QStringList TextLines(const QString& text);

struct CheckLimits {
    std::uint64_t maxDrawn = 100'000'000; // the uniforms skipped to reach the run
    std::uint64_t maxPackets = 100'000;
    std::uint64_t maxTicks = 100'000'000;
};

struct ReportVerdict {
    QString student; // the id the provenance names, else the one handing it in
    Verdict verdict = Verdict::Unverifiable;
    QString reason; // empty for a genuine report
};

// The course's variants by student id.
using VariantsById = std::map<QString, const Variant*>;

// The verdict on one report. `submitter` is the id of the student who
// handed it in, where the file says (its name); a provenance naming another
// student is then other-variant. Fields the variant fixes must be its own;
// a field a task of the variant varies may take other values.
ReportVerdict CheckReport(const FoundReport& report, const VariantsById& variants,
                          const std::optional<QString>& submitter, const CheckLimits& limits = {});

} // namespace packetsim
