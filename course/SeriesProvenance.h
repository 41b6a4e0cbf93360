#pragma once
// The line of provenance that follows a series' table in the report: what
// the series was made of (the main window's fields, the parameters it
// varied over which values, the runs a point or the precision it ran to,
// the seed and the streams), whether it ran to its end, the student's
// variant and the program, and a short check code. Plain text, as the run's
// line (course/Provenance.h) is, and written with the same rules:
//
//   Параметры серии: lambda1=0.14 t2=16 t3=18 t4=15 t5=20 t6=12 capacityA=5
//   capacityB=5 capacityP=10 packets=200 failures=on vary=capacityP
//   values=5,10,15,20,25 runs=20 streams=one seed=4015279021370121
//   complete=yes student=2021001 assignment=Zadanie2 attempt=0
//   version=1.4.0 check=1a2b3c4d                               (one line)
//
// A second varied parameter adds its own "vary=… values=…" after the first;
// a precision goal "goal=FIGURE share=0.05 most=10000" after "runs".

#include "course/Provenance.h"
#include "experiments/PrecisionRule.h"
#include "experiments/Series.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace packetsim {

struct SeriesProvenance {
    // The main window's fields as the series read them, "." as decimal
    // separator; a varied parameter's own field is kept but not run.
    ModelParameters parameters;
    // One or two: a parameter (FailuresParameter for the check box) and its
    // values, "." as decimal separator, "on" and "off" for the check box.
    std::vector<SeriesAxis> axes;
    std::uint64_t runsPerPoint = 1;
    std::optional<PrecisionGoal> precision;
    bool separateStreams = false;
    std::uint64_t seed = 0;
    bool complete = true; // false: cancelled before its end
    std::optional<VariantMark> variant;
    QString version;
};

bool operator==(const SeriesProvenance& a, const SeriesProvenance& b);

inline constexpr std::size_t MaxSeriesAxisValues = 200;

// «Параметры серии:».
QString SeriesProvenanceLabel();

// The line, on one line. Values are encoded as ProvenanceLine's are; the
// values of a varied parameter are joined by ",".
QString SeriesProvenanceLine(const SeriesProvenance& provenance);

// Whether a line claims to be one: it begins, after blanks, with the label.
bool IsSeriesProvenanceLine(QStringView line);

using SeriesProvenanceReading = LineReading<SeriesProvenance>;

// Reads a line (untrusted: at most MaxProvenanceLine characters looked at,
// at most MaxSeriesAxisValues values a parameter): every item in
// SeriesProvenanceLine's order and form, the check code right. Anything
// else has no provenance, and the reason says what is wrong.
SeriesProvenanceReading ReadSeriesProvenanceLine(QStringView line);

// The provenance of a series the window planned, its texts read with the
// plan's decimal separator; no variant, version or completeness yet.
SeriesProvenance SeriesProvenanceOf(const SeriesPlan& plan);

// The plan that makes the series again: the provenance's texts, "." as
// decimal separator, dated `reportDate`.
SeriesPlan PlanOf(const SeriesProvenance& provenance, const QDateTime& reportDate = {});

} // namespace packetsim
