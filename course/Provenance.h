#pragma once
// The line of provenance that follows a report: what the run was made of
// (the fields it read, the failures switch, where it began in the stream),
// the student's variant and the program that ran it, and a short check code.
// It is plain text, so that it survives a word processor's re-saving and
// can be typed in again from a printout:
//
//   Параметры прогона: lambda1=0.14 t2=16 t3=18 t4=15 t5=20 t6=12 capacityA=5
//   capacityB=5 capacityP=10 packets=200 failures=on switched=no
//   seed=4015279021370121 run=3 drawn=1234 student=2021001 assignment=Zadanie2
//   attempt=0 version=1.4.0 check=1a2b3c4d                          (one line)
//
// The check code is the first 8 hex digits of SHA-256 over the items before
// it, "key=value", joined by one blank: it catches a slip of the pen or of
// an edit, not a forger, since the student holds no secret. The checker
// proves a report by running it again.

#include "experiments/ModelParameters.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace packetsim {

// The variant a run was made under.
struct VariantMark {
    QString studentId;
    QString assignment;
    std::uint32_t attempt = 0;

    bool operator==(const VariantMark&) const = default;
};

struct Provenance {
    // The field texts the run read, with "." as decimal separator, and the
    // check box as it stood at the Start.
    ModelParameters parameters;
    bool failuresSwitched = false; // the check box was changed while the run went on
    std::uint64_t seed = 0;        // of the program's stream
    std::uint64_t run = 0;         // the run's number since the program started, from 1
    std::uint64_t drawnBefore = 0; // the uniforms the stream gave before the run
    std::optional<VariantMark> variant;
    QString version; // the program's
};

bool operator==(const Provenance& a, const Provenance& b);

inline constexpr qsizetype MaxProvenanceLine = 2000; // characters
inline constexpr qsizetype MaxProvenanceValue = 200; // characters of one value, decoded

// «Параметры прогона:», the words a provenance line begins with.
QString ProvenanceLabel();

// The line, on one line. Values hold letters, digits and "._,+-@$" as they
// are; any other character, a blank or "=" too, as %XX of its UTF-8 bytes.
QString ProvenanceLine(const Provenance& provenance);

// Whether a line of text claims to be a provenance line: it begins, after
// blanks, with the label.
bool IsProvenanceLine(QStringView line);

// What reading a line of provenance gave: the provenance, or why there is none.
template <typename Read> struct LineReading {
    std::optional<Read> provenance;
    QString reason; // why there is none, in Russian
};

using ProvenanceReading = LineReading<Provenance>;

// Reads a provenance line (untrusted: at most MaxProvenanceLine characters
// looked at; blanks between the items of any kind and number). Every item
// in ProvenanceLine's order, each value in the form ProvenanceLine gives it;
// the check code right. Anything else has no provenance, and the reason
// says what is wrong.
ProvenanceReading ReadProvenanceLine(QStringView line);

} // namespace packetsim
