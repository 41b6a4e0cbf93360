// The theory reads the parameters as StartRun leaves them in the state.

#include "theory/TheoryInput.h"

#include "model/Model.h"
#include "model/SilentWindow.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

void ExpectSame(const TheoryInput& a, const TheoryInput& b) {
    EXPECT_EQ(a.lambda1, b.lambda1);
    EXPECT_EQ(a.t2, b.t2);
    EXPECT_EQ(a.t3, b.t3);
    EXPECT_EQ(a.t4, b.t4);
    EXPECT_EQ(a.t5, b.t5);
    EXPECT_EQ(a.t6, b.t6);
    EXPECT_EQ(a.capacityP, b.capacityP);
    EXPECT_EQ(a.packetTotal, b.packetTotal);
    EXPECT_EQ(a.failures, b.failures);
}

TEST(TheoryInput, IsWhatStartRunReadsFromTheFields) {
    SilentWindow window;
    ModelState state;
    UniformStream stream(1);
    StartRun(state, stream, window);
    ExpectSame(TheoryInputOf(state, true), TheoryInput::defaults());
    EXPECT_EQ(TheoryInput::defaults().lambda1, 0.1);
    EXPECT_EQ(TheoryInput::defaults().packetTotal, 200U);

    window.field(Field::T1) = QStringLiteral("0.37");
    window.field(Field::T3) = QStringLiteral("31");
    window.field(Field::T4) = QStringLiteral("-2.5");
    window.field(Field::EP) = QStringLiteral("0");
    StartRun(state, stream, window);
    const TheoryInput input = TheoryInputOf(state, false);
    EXPECT_EQ(input.lambda1, 0.37);
    EXPECT_EQ(input.t3, 31U);
    EXPECT_EQ(input.t4, -2.5);
    EXPECT_EQ(input.capacityP, 0U);
    EXPECT_FALSE(input.failures);
}

} // namespace
} // namespace packetsim::test
