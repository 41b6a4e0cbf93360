// A variant is vetted before a student gets it: each unfit kind of variant
// refused with its own reason, a fit one let through, and the verdicts the
// same however many threads run them.
#include "course/VariantVetting.h"

#include "PrintQString.h"
#include "course/CourseVariants.h"
#include "course/Roster.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

const CourseSecret
    Secret(QByteArray::fromHex("1f1e1d1c1b1a191817161514131211100f0e0d0c0b0a09080706050403020100"));

// A variant that draws nothing: every parameter fixed by `fields`, the
// default template's tasks unless `tasks` replaces them.
constexpr const char* DefaultTasks = "task 2: Ёмкость P in 5:25:5\n"
                                     "task 3: Lambda1 in 0,16; 0,12; 0,1; 0,08; 0,06\n"
                                     "task 4: failures\n"
                                     "task 5: runs in 10, 50, 200\n";

// Stable by a margin at Lambda1 = 0,12 (AB load 0,88), both BC links busy
// enough that the reserve engages often at a threshold of 5, rarely at 25.
constexpr const char* FitFields = "Lambda1 = 0,12\nt2 = 20\nt3 = 20\nt4 = 22\nt5 = 22\nt6 = 20\n";

Variant VariantOf(const QString& fields, const char* tasks = DefaultTasks) {
    const VariantTemplate rules = ReadVariantTemplate(
        (QStringLiteral("assignment = A\n") + fields + QString::fromUtf8(tasks)).toUtf8());
    return DrawVariant(rules, Secret, {QStringLiteral("1001"), QStringLiteral("Студент"), QString(), 0}, 0);
}

struct VettingCase {
    const char* name;
    const char* fields;
    const char* tasks;
    const char* reason; // empty for a fit variant
};

class VetVariantTest : public ::testing::TestWithParam<VettingCase> {};

TEST_P(VetVariantTest, RefusesEachPoorAssignmentWithItsReason) {
    const VettingCase& c = GetParam();
    EXPECT_EQ(VetVariant(VariantOf(QString::fromUtf8(c.fields), c.tasks)), QString::fromUtf8(c.reason));
}

constexpr const char* TooLong = "прогон не кончается за 20000 тактов";
constexpr const char* NoStraddle = "Lambda1 задания 3 не по обе стороны насыщения";
constexpr const char* ReserveStill = "доля резерва не меняется по «Ёмкость P» задания 2";

INSTANTIATE_TEST_SUITE_P(
    Variants, VetVariantTest,
    ::testing::Values(
        VettingCase{"Fit", FitFields, DefaultTasks, ""},
        // The BC links alone cannot keep up, but the reserve (t6 = 10) can.
        VettingCase{"ReserveCarriesTheBcStage", "Lambda1 = 0,3\nt4 = 70\nt5 = 70\nt6 = 10\n", DefaultTasks,
                    ""},
        // A packet every 1000 ms: 200 packets are 200,000 ticks.
        VettingCase{"ArrivalsTooRare", "Lambda1 = 10\n", "", TooLong},
        VettingCase{"TooManyPackets", "Lambda1 = 0,12\npackets = 5000\n", "", TooLong},
        // The variant's own run is short; a point of a task is not.
        VettingCase{"ATaskPointTooLong", FitFields, "task 3: Lambda1 in 0,16; 0,06; 5\n", TooLong},
        VettingCase{"PastSaturation", "Lambda1 = 0,1\nt2 = 20\nt3 = 20\n", DefaultTasks,
                    "нагрузка AB выше 0,9 в задании 2"},
        // Load 0,955: stable, but too near the threshold to tell.
        VettingCase{"NearSaturation", "Lambda1 = 0,11\nt2 = 20\nt3 = 20\n", "task 4: failures\n",
                    "нагрузка AB выше 0,9 в задании 4"},
        VettingCase{"ATaskPointPastSaturation", FitFields, "task 6: t2 in 20, 40\n",
                    "нагрузка AB выше 0,9 в задании 6"},
        VettingCase{"BcStagePastSaturation", "Lambda1 = 0,3\nt4 = 70\nt5 = 70\nt6 = 70\n", DefaultTasks,
                    "нагрузка BC не ниже 1 в задании 2"},
        // A Lambda1 task alone needs no stable stage, only values on both sides.
        VettingCase{"Lambda1TaskStraddles", "Lambda1 = 0,1\n", "task 3: Lambda1 in 0,16; 0,06\n", ""},
        VettingCase{"Lambda1AllStable", FitFields, "task 3: Lambda1 in 0,16; 0,14; 0,12\n", NoStraddle},
        VettingCase{"Lambda1AllSaturated", FitFields, "task 3: Lambda1 in 0,08; 0,06\n", NoStraddle},
        // 0,1 is past the threshold (load 1,046), but not clearly enough to find it from.
        VettingCase{"Lambda1OnlyJustPast", FitFields, "task 3: Lambda1 in 0,16; 0,1\n", NoStraddle},
        // Gaps of 50 ticks and transfers of 5: store B never holds 5 packets.
        VettingCase{"StoreBNeverFills", "Lambda1 = 0,5\nt4 = 5\nt5 = 5\nfailures = off\n", DefaultTasks,
                    ReserveStill},
        VettingCase{"ThresholdsAboveAnyQueue", FitFields, "task 2: Ёмкость P in 300, 400\n", ReserveStill}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs of the variant at every point, not the theory alone, decide that a
// run ends: the longest point (Lambda1 = 0,16) is expected to take some
// 3,400 ticks, so a bound just above it passes the theory and some of its
// runs still pass the bound.
TEST(VetVariant, RunsConfirmThatEveryRunEnds) {
    const Variant variant = VariantOf(QString::fromUtf8(FitFields));
    VettingRules rules;
    rules.maxTicks = 3450;
    rules.confirmRuns = 20;
    EXPECT_EQ(VetVariant(variant, rules), QStringLiteral("прогон не кончается за 3450 тактов"));
    rules.confirmRuns = 0;
    EXPECT_EQ(VetVariant(variant, rules), QString());
    // Below the expected length, the theory refuses without a run.
    rules.maxTicks = 3000;
    EXPECT_EQ(VetVariant(variant, rules), QStringLiteral("прогон не кончается за 3000 тактов"));
}

// The reserve's rule is a paired difference: with few runs the same
// variant's change is not yet clear, with the default runs it is.
TEST(VetVariant, TheReserveShareMustMoveClearly) {
    const Variant variant = VariantOf(QString::fromUtf8(FitFields));
    VettingRules rules;
    EXPECT_EQ(VetVariant(variant, rules), QString());
    rules.reserveRuns = 1; // no interval from one run
    EXPECT_EQ(VetVariant(variant, rules), QString::fromUtf8(ReserveStill));
    rules.reserveRuns = VettingRules().reserveRuns;
    rules.reserveChange = 100; // more than the share at P = 5 is
    EXPECT_EQ(VetVariant(variant, rules), QString::fromUtf8(ReserveStill));
}

// The example roster with the default template: every variant fit, and the
// same variants and redraws whatever the threads.
TEST(VetVariant, TheExampleRosterGetsFitVariantsTheSameOnAnyThreads) {
    const Roster roster = LoadRoster(QStringLiteral(PACKETSIM_SOURCE_DIR "/tests/course/data/roster-30.csv"));
    ASSERT_EQ(roster.students.size(), 30u);
    VettingRules one;
    one.jobs = 1;
    VettingRules three;
    three.jobs = 3;
    const CourseVariants first = DeriveVariants(DefaultVariantTemplate(), Secret, roster, one);
    const CourseVariants second = DeriveVariants(DefaultVariantTemplate(), Secret, roster, three);
    EXPECT_EQ(first.redraws.reasons, second.redraws.reasons);
    ASSERT_EQ(first.variants.size(), 30u);
    ASSERT_EQ(second.variants.size(), 30u);
    for (std::size_t k = 0; k < first.variants.size(); ++k) {
        EXPECT_EQ(first.variants[k].attempt, second.variants[k].attempt) << k;
        EXPECT_EQ(first.variants[k].parameters.texts, second.variants[k].parameters.texts) << k;
        EXPECT_EQ(VetVariant(first.variants[k]), QString()) << k;
    }
    // Most default draws keep the BC stage so light that the reserve rarely engages.
    EXPECT_GT(first.redraws.reasons.count(QString::fromUtf8(ReserveStill)), 0u);
}

} // namespace
} // namespace packetsim::test
