// The figures' labels and what they say where a stage cannot keep up.

#include "theory/TheoryFigures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace packetsim::test {
namespace {

TheoryInput Light() {
    TheoryInput input = TheoryInput::defaults();
    input.lambda1 = 0.2;
    return input;
}

TEST(TheoryFigures, EachIsLabelledOnceWithItsKindAndAWordOfExplanation) {
    TheoryInput unequal = Light();
    unequal.t3 = 31;
    for (const TheoryInput& input : {TheoryInput::defaults(), Light(), unequal}) {
        std::set<QString> ids;
        for (const TheoryFigure& figure : TheoryFigures(input)) {
            EXPECT_TRUE(ids.insert(figure.id).second) << figure.id.toStdString();
            EXPECT_FALSE(figure.label.isEmpty()) << figure.id.toStdString();
            EXPECT_FALSE(figure.explanation.isEmpty()) << figure.id.toStdString();
            EXPECT_FALSE(FigureKindLabel(figure.kind).isEmpty());
            if (figure.value) {
                EXPECT_TRUE(std::isfinite(*figure.value)) << figure.id.toStdString();
                EXPECT_GE(*figure.value, 0) << figure.id.toStdString();
                EXPECT_FALSE(figure.method.isEmpty()) << figure.id.toStdString();
            }
            if (figure.kind == FigureKind::SimulationOnly) {
                EXPECT_FALSE(figure.value.has_value()) << figure.id.toStdString();
            }
        }
    }
    EXPECT_EQ(FigureKindLabel(FigureKind::Exact), QStringLiteral("точно"));
    EXPECT_EQ(FigureKindLabel(FigureKind::Approximate), QStringLiteral("приближённо"));
    EXPECT_EQ(FigureKindLabel(FigureKind::SimulationOnly), QStringLiteral("только моделирование"));
}

TEST(TheoryFigures, TheDefaultsLieJustPastTheSaturationOfStageAB) {
    const std::vector<TheoryFigure> figures = TheoryFigures(TheoryInput::defaults());
    const TheoryFigure* load = FindFigure(figures, u"ab.load");
    const TheoryFigure* saturation = FindFigure(figures, u"ab.saturationLambda1");
    ASSERT_TRUE(load && saturation && load->value && saturation->value);
    EXPECT_GT(*load->value, 1);
    EXPECT_LT(*load->value, 1.1);
    EXPECT_GT(*saturation->value, 0.1);
    EXPECT_LT(*saturation->value, 0.11);
    // No mean queue for a queue that grows: none rather than a negative number.
    for (const char16_t* id :
         {u"queueA.length.leeLongton", u"queueA.wait.leeLongton", u"queueA.length.allenCunneen",
          u"queueA.wait.allenCunneen", u"queueA.length.whitt", u"queueA.wait.whitt"}) {
        const TheoryFigure* figure = FindFigure(figures, id);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->kind, FigureKind::Approximate);
        EXPECT_FALSE(figure->value.has_value());
        EXPECT_TRUE(figure->explanation.contains(QStringLiteral("ρ ≥ 1")));
    }
}

TEST(TheoryFigures, AStableStageHasItsQueueByEachMethod) {
    const std::vector<TheoryFigure> figures = TheoryFigures(Light());
    for (const char16_t* method : {u"leeLongton", u"allenCunneen", u"whitt"}) {
        const TheoryFigure* length =
            FindFigure(figures, QStringLiteral("queueA.length.") + QString::fromUtf16(method));
        const TheoryFigure* wait =
            FindFigure(figures, QStringLiteral("queueA.wait.") + QString::fromUtf16(method));
        ASSERT_TRUE(length && wait && length->value && wait->value);
        // Little's law at the rate the method assumes; both are positive.
        EXPECT_GT(*length->value, 0);
        EXPECT_GT(*wait->value, *length->value);
        EXPECT_FALSE(length->explanation.contains(QStringLiteral("t2 ≠ t3")));
    }
}

TEST(TheoryFigures, UnequalLinksAreFlagged) {
    TheoryInput input = Light();
    input.t2 = 10;
    input.t3 = 30;
    const std::vector<TheoryFigure> figures = TheoryFigures(input);
    const TheoryFigure* length = FindFigure(figures, u"queueA.length.whitt");
    ASSERT_TRUE(length && length->value);
    EXPECT_TRUE(length->explanation.contains(QStringLiteral("t2 ≠ t3")));
    // The links' split is the simulation's: AB1 goes first.
    const TheoryFigure* utilisation = FindFigure(figures, u"ab.utilisation");
    ASSERT_NE(utilisation, nullptr);
    EXPECT_EQ(utilisation->kind, FigureKind::SimulationOnly);
}

TEST(TheoryFigures, ASlowReservePathWarnsOfStoreB) {
    TheoryInput input = TheoryInput::defaults();
    const TheoryFigure* fast = FindFigure(TheoryFigures(input), u"queueB.mean");
    ASSERT_NE(fast, nullptr);
    EXPECT_FALSE(fast->explanation.contains(QStringLiteral("Внимание")));
    input.t6 = 60;
    const std::vector<TheoryFigure> figures = TheoryFigures(input);
    const TheoryFigure* load = FindFigure(figures, u"bc.load.reserve");
    const TheoryFigure* queue = FindFigure(figures, u"queueB.mean");
    ASSERT_TRUE(load && queue && load->value);
    EXPECT_GE(*load->value, 1);
    EXPECT_TRUE(queue->explanation.contains(QStringLiteral("Внимание")));
    EXPECT_FALSE(queue->value.has_value());
}

TEST(TheoryFigures, WithFailuresOffEveryTransferTakesOneAttempt) {
    TheoryInput input = Light();
    input.failures = false;
    const std::vector<TheoryFigure> figures = TheoryFigures(input);
    for (const char16_t* id : {u"failure.probability", u"link.AB1.failures", u"link.BC2.repeatTicks"}) {
        const TheoryFigure* figure = FindFigure(figures, id);
        ASSERT_TRUE(figure && figure->value);
        EXPECT_EQ(*figure->value, 0);
    }
    EXPECT_EQ(*FindFigure(figures, u"link.AB2.attempts")->value, 1);
}

} // namespace
} // namespace packetsim::test
