#pragma once
// Every student's variant of a course, drawn from the course secret and the
// student's id, redrawn while the template's rules find it unfit.

#include "course/CourseSecret.h"
#include "course/Roster.h"
#include "course/Variant.h"
#include "course/VariantTemplate.h"
#include "course/VariantVetting.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace packetsim {

// Draw `attempt` of a student's variant: each varied parameter's value in
// the template's order, picked from the student's VariantStream, then the
// seed. The other parameters take the template's fixed values, else the
// window's initial ones. No rule is checked here.
Variant DrawVariant(const VariantTemplate& variantTemplate, const CourseSecret& secret,
                    const Student& student, std::uint32_t attempt);

// Why drawn variants were put back, by reason, and how many times each.
struct Redraws {
    std::map<QString, std::uint64_t> reasons; // "t2 != t3", "ближе 0,5 к другому студенту"
    std::uint64_t total() const;
};

struct CourseVariants {
    std::vector<Variant> variants; // one per student, in the roster's order
    Redraws redraws;
};

inline constexpr std::uint32_t MaxVariantAttempts = 1000;

// A student's variant is their first draw that keeps every constraint, lies
// at least the template's distance from each variant of the students before
// them in the roster, and passes VetVariant under `vetting`. So a variant
// depends on the secret, the template and the student's id, and where
// closeness forced a redraw also on the students above them. TemplateRejected,
// naming the student and the rule, when MaxVariantAttempts draws give none.
CourseVariants DeriveVariants(const VariantTemplate& variantTemplate, const CourseSecret& secret,
                              const Roster& roster, const VettingRules& vetting = {});

} // namespace packetsim
