#include "course/CourseVariants.h"

#include "course/VariantRules.h"
#include "course/VariantStream.h"
#include "text/AppError.h"

#include <numeric>

namespace packetsim {

namespace {

QString TooClose(double distance) {
    return QStringLiteral("ближе %1 к варианту другого студента")
        .arg(QString::number(distance).replace(u'.', u','));
}

// Why a drawn variant is unfit, or an empty text when it is fit.
QString Unfit(const VariantTemplate& variantTemplate, const Variant& variant,
              const std::vector<Variant>& earlier) {
    if (const Constraint* broken = BrokenConstraint(variantTemplate, variant.parameters)) {
        return broken->text;
    }
    if (variantTemplate.minDistance > 0) {
        for (const Variant& other : earlier) {
            if (VariantDistance(variantTemplate, variant.parameters, other.parameters) <
                variantTemplate.minDistance) {
                return TooClose(variantTemplate.minDistance);
            }
        }
    }
    return {};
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
                              const Roster& roster) {
    CourseVariants course;
    course.variants.reserve(roster.students.size());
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
            reason = Unfit(variantTemplate, variant, course.variants);
            if (reason.isEmpty()) {
                course.variants.push_back(std::move(variant));
                break;
            }
            ++course.redraws.reasons[reason];
        }
    }
    return course;
}

} // namespace packetsim
