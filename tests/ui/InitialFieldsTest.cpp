// The form's initial field texts are the model's table of them, which the
// batch runner's defaults and the model's fakes and benchmarks are built from.

#include "model/InitialFields.h"

#include "WindowFixture.h"

namespace packetsim::test {
namespace {

class InitialFieldsTest : public WindowTest {};

TEST_F(InitialFieldsTest, TheFormHoldsTheTableTexts) {
    createWindows();
    for (const InitialField& initial : InitialFields) {
        EXPECT_EQ(form1().fieldText(initial.field), QString::fromUtf16(initial.text))
            << "field " << static_cast<int>(initial.field);
    }
}

} // namespace
} // namespace packetsim::test
