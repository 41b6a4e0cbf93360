// Every student's variant: pinned for a fixed secret and ids, so that any
// machine that draws others fails here; the template's rules kept, and the
// redraws they forced counted by reason.
#include "course/CourseVariants.h"

#include "PrintQString.h"
#include "course/VariantRules.h"
#include "text/AppError.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

const CourseSecret
    Secret(QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"));

Roster RosterOf(int students) {
    Roster roster;
    for (int k = 0; k < students; ++k) {
        roster.students.push_back({QString::number(1001 + k), QStringLiteral("Студент %1").arg(k + 1),
                                   QStringLiteral("ИВТ-21"), k + 2});
    }
    return roster;
}

VariantTemplate TemplateOf(const char* text) {
    return ReadVariantTemplate(QByteArray("assignment = A\n") + text);
}

struct PinnedVariant {
    const char* id;
    std::array<const char*, 6> values; // lambda1, t2 .. t6
    std::uint64_t seed;
    std::uint32_t attempt;
};

// Drawn with the default template and checked against an independent draw
// with Python's hmac module, by the rules course/VariantStream.h states, at
// the attempt each student's variant came from. Students 1001, 1002, 1004,
// 1007 and 1008 keep a later draw than before the variants were vetted by
// runs: their earlier draws' reserve share did not move across task 2's
// thresholds (course/VariantVetting.h), or broke t4 != t5.
TEST(CourseVariants, AreTheSameOnEveryMachine) {
    const std::vector<PinnedVariant> pinned = {
        {"1001", {"0.14", "16", "17", "22", "19", "16"}, 997400412927907u, 1u},
        {"1002", {"0.13", "16", "18", "21", "22", "10"}, 1591235421160398u, 4u},
        {"1003", {"0.13", "16", "18", "20", "18", "15"}, 4384079361257597u, 0u},
        {"1004", {"0.12", "15", "18", "18", "19", "17"}, 4662409624403473u, 3u},
        {"1005", {"0.12", "16", "20", "19", "20", "12"}, 2635115965110300u, 0u},
        {"1006", {"0.13", "19", "14", "21", "17", "17"}, 1897076399955121u, 0u},
        {"1007", {"0.15", "14", "16", "21", "15", "16"}, 1894938426687361u, 4u},
        {"1008", {"0.13", "20", "14", "20", "22", "15"}, 6428757454513688u, 4u},
    };
    const CourseVariants course = DeriveVariants(DefaultVariantTemplate(), Secret, RosterOf(8));
    ASSERT_EQ(course.variants.size(), pinned.size());
    for (std::size_t k = 0; k < pinned.size(); ++k) {
        const Variant& variant = course.variants[k];
        EXPECT_EQ(variant.student.id, QString::fromLatin1(pinned[k].id));
        for (std::size_t p = 0; p < 6; ++p) {
            EXPECT_EQ(variant.parameters.texts[p], QString::fromLatin1(pinned[k].values[p])) << k << " " << p;
        }
        EXPECT_EQ(variant.seed, pinned[k].seed) << k;
        EXPECT_EQ(variant.attempt, pinned[k].attempt) << k;
        // The rest of the window as it opens.
        EXPECT_EQ(variant.parameters.texts[8], QStringLiteral("5")); // the template fixes it
        EXPECT_TRUE(variant.parameters.failures);
        EXPECT_EQ(variant.tasks.size(), 4u);
    }
}

// The draws the vetting put back, as the same independent draw gives them:
// a draw depends on the secret, the student and the attempt alone.
TEST(CourseVariants, DrawTheSameOnEveryMachine) {
    const std::vector<PinnedVariant> pinned = {
        {"1001", {"0.15", "15", "17", "17", "16", "14"}, 8169449841195073u, 0u},
        {"1002", {"0.16", "20", "18", "17", "20", "14"}, 4214539975264168u, 0u},
        {"1004", {"0.15", "15", "16", "17", "21", "11"}, 8068879562293349u, 0u},
        {"1007", {"0.16", "17", "18", "16", "17", "15"}, 6788586884682577u, 0u},
        {"1008", {"0.13", "19", "17", "17", "18", "20"}, 2306216817419677u, 1u},
    };
    for (const PinnedVariant& expected : pinned) {
        const Student student{QString::fromLatin1(expected.id), QStringLiteral("Студент"), QString(), 0};
        const Variant variant = DrawVariant(DefaultVariantTemplate(), Secret, student, expected.attempt);
        for (std::size_t p = 0; p < 6; ++p) {
            EXPECT_EQ(variant.parameters.texts[p], QString::fromLatin1(expected.values[p])) << expected.id;
        }
        EXPECT_EQ(variant.seed, expected.seed) << expected.id;
        EXPECT_EQ(variant.attempt, expected.attempt) << expected.id;
    }
}

TEST(CourseVariants, KeepEveryRuleAndCountTheRedraws) {
    const VariantTemplate rules = DefaultVariantTemplate();
    const CourseVariants course = DeriveVariants(rules, Secret, RosterOf(30));
    ASSERT_EQ(course.variants.size(), 30u);
    std::uint64_t attempts = 0;
    for (std::size_t i = 0; i < course.variants.size(); ++i) {
        const ModelParameters& mine = course.variants[i].parameters;
        EXPECT_EQ(BrokenConstraint(rules, mine), nullptr) << i;
        EXPECT_EQ(VetVariant(course.variants[i]), QString()) << i;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GE(VariantDistance(rules, mine, course.variants[j].parameters), rules.minDistance)
                << i << " " << j;
        }
        attempts += course.variants[i].attempt;
    }
    // Each attempt beyond a student's first was one redraw, for one reason.
    EXPECT_EQ(course.redraws.total(), attempts);
    for (const auto& [reason, count] : course.redraws.reasons) {
        EXPECT_TRUE(reason == QStringLiteral("t2 != t3") || reason == QStringLiteral("t4 != t5") ||
                    reason == QStringLiteral("ближе 0,5 к варианту другого студента") ||
                    reason == QStringLiteral("доля резерва не меняется по «Ёмкость P» задания 2"))
            << reason.toStdString();
    }
    // Across 30 students, 1 in 7 draws has t2 = t3: some redraws are all but certain.
    EXPECT_GT(course.redraws.reasons.count(QStringLiteral("t2 != t3")), 0u);
}

TEST(CourseVariants, AStudentsVariantFollowsTheirIdNotTheirPlaceWithoutADistance) {
    const VariantTemplate rules = TemplateOf("t2 in 1..50\nt3 in 1..50\nt2 != t3\n");
    const Roster all = RosterOf(10);
    Roster alone;
    alone.students = {all.students[7]};
    EXPECT_EQ(DeriveVariants(rules, Secret, alone).variants[0].parameters.texts,
              DeriveVariants(rules, Secret, all).variants[7].parameters.texts);
}

TEST(CourseVariants, ATemplateThatAdmitsNoVariantIsRefusedNamingTheStudent) {
    try {
        DeriveVariants(TemplateOf("t2 in 1\nt3 = 1\nt2 != t3\n"), Secret, RosterOf(1));
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::TemplateRejected);
        EXPECT_EQ(error.message(),
                  QStringLiteral(
                      "Шаблон вариантов: студенту «1001» (строка 2 списка) за 1000 попыток не вытянут "
                      "вариант — последней помехой было «t2 != t3». Ослабьте условия или расстояние, или "
                      "расширьте значения."))
            << error.what();
    }
    // Two values can keep only two students a whole list apart.
    EXPECT_NO_THROW(DeriveVariants(TemplateOf("t2 in 1, 2\ndistance >= 1\n"), Secret, RosterOf(2)));
    EXPECT_THROW(DeriveVariants(TemplateOf("t2 in 1, 2\ndistance >= 1\n"), Secret, RosterOf(3)), AppError);
}

struct DistanceCase {
    const char* name;
    std::array<const char*, 3> a; // t2, t3, t6
    std::array<const char*, 3> b;
    double distance;
};

class VariantDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(VariantDistanceTest, SumsEachVariedParametersShareOfItsList) {
    const VariantTemplate rules = TemplateOf("t2 in 10..14\nt3 in 1, 2\nt6 = 5\n");
    ModelParameters a = ModelParameters::defaults();
    ModelParameters b = ModelParameters::defaults();
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t parameter = std::array<std::size_t, 3>{1, 2, 5}[k];
        a.texts[parameter] = QString::fromLatin1(GetParam().a[k]);
        b.texts[parameter] = QString::fromLatin1(GetParam().b[k]);
    }
    EXPECT_DOUBLE_EQ(VariantDistance(rules, a, b), GetParam().distance);
    EXPECT_DOUBLE_EQ(VariantDistance(rules, b, a), GetParam().distance);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, VariantDistanceTest,
    ::testing::Values(DistanceCase{"Same", {"12", "1", "5"}, {"12", "1", "5"}, 0},
                      DistanceCase{"Neighbours", {"12", "1", "5"}, {"13", "1", "5"}, 0.25},
                      DistanceCase{"EndsOfBoth", {"10", "1", "5"}, {"14", "2", "5"}, 2},
                      DistanceCase{"FixedCountsNot", {"10", "1", "5"}, {"10", "1", "6"}, 0},
                      DistanceCase{"OutsideTheList", {"99", "1", "5"}, {"10", "1", "5"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VariantRules, HoldEachRelation) {
    const VariantTemplate rules =
        TemplateOf("t2 in 1..3\nt3 in 1..3\n"
                   "t2 = t3\nt2 != t3\nt2 < t3\nt2 <= t3\nt2 > t3\nt2 >= t3\nt2 < 2,5\n");
    ModelParameters parameters = ModelParameters::defaults();
    const auto holds = [&](const char* t2, const char* t3) {
        parameters.texts[1] = QString::fromLatin1(t2);
        parameters.texts[2] = QString::fromLatin1(t3);
        std::string pattern;
        for (const Constraint& constraint : rules.constraints) {
            pattern += Holds(constraint, parameters) ? '1' : '0';
        }
        return pattern;
    };
    EXPECT_EQ(holds("2", "2"), "1001011");
    EXPECT_EQ(holds("1", "3"), "0111001");
    EXPECT_EQ(holds("3", "1"), "0100110");
    EXPECT_EQ(BrokenConstraint(rules, parameters), &rules.constraints[0]);
}

} // namespace
} // namespace packetsim::test
