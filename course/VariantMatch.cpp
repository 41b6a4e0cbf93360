#include "course/VariantMatch.h"

#include "experiments/ModelParameters.h"

#include <algorithm>

namespace packetsim {

VariantMark MarkOf(const Variant& variant) {
    return {variant.student.id, variant.assignment, variant.attempt};
}

bool SameFieldValue(const QString& a, const QString& b) {
    bool aOk = false;
    bool bOk = false;
    const double x = QString(a).trimmed().toDouble(&aOk);
    const double y = QString(b).trimmed().toDouble(&bOk);
    return aOk && bOk ? x == y : a.trimmed() == b.trimmed();
}

bool TaskVaries(const Variant& variant, std::size_t parameter) {
    return std::any_of(variant.tasks.begin(), variant.tasks.end(),
                       [parameter](const TaskPlan& task) { return task.parameter == parameter; });
}

VariantLookup LookUpVariant(const std::optional<VariantMark>& mark, const VariantsById& variants,
                            const std::optional<QString>& submitter, const VariantWording& wording) {
    if (!mark) {
        return {nullptr, submitter.value_or(QString()), Verdict::Unverifiable, wording.none};
    }
    const QString& named = mark->studentId;
    if (submitter && named != *submitter) {
        return {nullptr, *submitter, Verdict::OtherVariant, wording.someoneElses.arg(named.left(40))};
    }
    const auto found = variants.find(named);
    if (found == variants.end()) {
        return {nullptr, named.left(40), Verdict::Unverifiable,
                QStringLiteral("студента %1 нет в списке").arg(named.left(40))};
    }
    return {found->second, named, Verdict::Genuine, QString()};
}

QString ForeignFields(const Variant& variant, const std::function<QStringList(std::size_t)>& valuesOf) {
    QStringList differ;
    for (std::size_t i = 0; i <= FailuresParameter; ++i) {
        if (TaskVaries(variant, i)) {
            continue;
        }
        const QString own = ParameterValue(variant.parameters, i);
        for (const QString& value : valuesOf(i)) {
            if (!SameFieldValue(value, own)) {
                differ << QStringLiteral("%1 = %2 вместо %3").arg(ParameterOption(i), value.left(20), own);
                break;
            }
        }
    }
    return differ.join(QStringLiteral("; "));
}

} // namespace packetsim
