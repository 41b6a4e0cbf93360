#include "course/CourseVariants.h"

#include "course/VariantRules.h"
#include "course/VariantStream.h"
#include "text/AppError.h"

#include <cstdlib>
#include <numeric>

namespace packetsim {

namespace {

QString TooClose(double distance) {
    return QStringLiteral("ближе %1 к варианту другого студента")
        .arg(QString::number(distance).replace(u'.', u','));
}

// Where a drawn variant's values stand in the template's lists: a drawn
// value always stands in its list, so the distance of two variants is
// VariantDistance's, from these places alone, without a text compared.
std::vector<qsizetype> Places(const VariantTemplate& variantTemplate, const Variant& variant) {
    std::vector<qsizetype> places;
    for (const VariedParameter& varied : variantTemplate.varied) {
        places.push_back(varied.values.indexOf(ParameterValue(variant.parameters, varied.parameter)));
    }
    return places;
}

double Distance(const VariantTemplate& variantTemplate, const std::vector<qsizetype>& a,
                const std::vector<qsizetype>& b) {
    double distance = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const qsizetype count = variantTemplate.varied[k].values.size();
        if (count > 1) {
            distance += static_cast<double>(std::abs(a[k] - b[k])) / static_cast<double>(count - 1);
        }
    }
    return distance;
}

// Why a drawn variant is unfit, or an empty text when it is fit.
QString Unfit(const VariantTemplate& variantTemplate, const Variant& variant,
              const std::vector<qsizetype>& places, const std::vector<std::vector<qsizetype>>& earlier,
              const VettingRules& vetting) {
    if (const Constraint* broken = BrokenConstraint(variantTemplate, variant.parameters)) {
        return broken->text;
    }
    if (variantTemplate.minDistance > 0) {
        for (const std::vector<qsizetype>& other : earlier) {
            if (Distance(variantTemplate, places, other) < variantTemplate.minDistance) {
                return TooClose(variantTemplate.minDistance);
            }
        }
    }
    // The runs last: a draw the rules above put back costs no simulation.
    return VetVariant(variant, vetting);
}

} // namespace

Variant DrawVariant(const VariantTemplate& variantTemplate, const CourseSecret& secret,
                    const Student& student, std::uint32_t attempt) {
    Variant variant{variantTemplate.assignment, student, ModelParameters::defaults(), 0, attempt,
                    variantTemplate.tasks};
    for (const FixedParameter& fixed : variantTemplate.fixed) {
        SetParameterValue(variant.parameters, fixed.parameter, fixed.value);
    }
    VariantStream stream(secret, variantTemplate.assignment, student.id, attempt);
    for (const VariedParameter& varied : variantTemplate.varied) {
        const auto place = stream.pick(static_cast<std::uint32_t>(varied.values.size()));
        SetParameterValue(variant.parameters, varied.parameter, varied.values[static_cast<qsizetype>(place)]);
    }
    variant.seed = stream.seed();
    return variant;
}

std::uint64_t Redraws::total() const {
    return std::accumulate(reasons.begin(), reasons.end(), std::uint64_t{0},
                           [](std::uint64_t sum, const auto& reason) { return sum + reason.second; });
}

CourseVariants DeriveVariants(const VariantTemplate& variantTemplate, const CourseSecret& secret,
                              const Roster& roster, const VettingRules& vetting) {
    CourseVariants course;
    course.variants.reserve(roster.students.size());
    std::vector<std::vector<qsizetype>> places; // of each variant taken so far
    for (const Student& student : roster.students) {
        QString reason;
        for (std::uint32_t attempt = 0;; ++attempt) {
            if (attempt == MaxVariantAttempts) {
                throw AppError(
                    ErrorKind::TemplateRejected,
                    QStringLiteral("Шаблон вариантов: студенту «%1» (строка %2 списка) за %3 попыток не "
                                   "вытянут вариант — последней помехой было «%4». Ослабьте условия "
                                   "или расстояние, или расширьте значения.")
                        .arg(student.id)
                        .arg(student.line)
                        .arg(MaxVariantAttempts)
                        .arg(reason));
            }
            Variant variant = DrawVariant(variantTemplate, secret, student, attempt);
            std::vector<qsizetype> mine = Places(variantTemplate, variant);
            reason = Unfit(variantTemplate, variant, mine, places, vetting);
            if (reason.isEmpty()) {
                course.variants.push_back(std::move(variant));
                places.push_back(std::move(mine));
                break;
            }
            ++course.redraws.reasons[reason];
        }
    }
    return course;
}

} // namespace packetsim
