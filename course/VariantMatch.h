#pragma once
// Whether a handed-in line of provenance belongs to the student's variant:
// the student it names, found in the course and the one who handed it in,
// and the fields the variant fixes kept as they are.

#include "course/Provenance.h"
#include "course/ReportCheck.h"
#include "course/Variant.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>

namespace packetsim {

// The mark a line made under the variant carries.
VariantMark MarkOf(const Variant& variant);

// Two values of a field the same: as numbers when both read as one, else as texts.
bool SameFieldValue(const QString& a, const QString& b);

// Whether a task of the variant varies the parameter.
bool TaskVaries(const Variant& variant, std::size_t parameter);

// How a verdict words a line that names no variant, and one that names
// another student's (%1 the id).
struct VariantWording {
    QString none;
    QString someoneElses;
};

struct VariantLookup {
    const Variant* variant = nullptr; // none: the verdict below
    QString student;                  // as the verdict names it
    Verdict verdict = Verdict::Unverifiable;
    QString reason;
};

VariantLookup LookUpVariant(const std::optional<VariantMark>& mark, const VariantsById& variants,
                            const std::optional<QString>& submitter, const VariantWording& wording);

// The fields the variant fixes that a line did not keep, as a reason; empty
// when it kept them all. `valuesOf` gives every value the line ran a
// parameter at (FailuresParameter for the check box).
QString ForeignFields(const Variant& variant, const std::function<QStringList(std::size_t)>& valuesOf);

} // namespace packetsim
