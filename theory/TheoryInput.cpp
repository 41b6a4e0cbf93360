#include "theory/TheoryInput.h"

#include "model/InitialFields.h"
#include "text/NumberText.h"

namespace packetsim {

namespace {

double FieldNumber(Field field) {
    return static_cast<double>(ParseFloatText(InitialFieldText(field, QChar(u',')), QChar(u',')));
}

std::uint32_t FieldInteger(Field field) {
    return static_cast<std::uint32_t>(ParseIntegerText(InitialFieldText(field, QChar(u','))));
}

} // namespace

TheoryInput TheoryInput::defaults() {
    TheoryInput input;
    input.lambda1 = FieldNumber(Field::T1);
    input.t2 = FieldInteger(Field::T2);
    input.t3 = FieldInteger(Field::T3);
    input.t4 = FieldNumber(Field::T4);
    input.t5 = FieldInteger(Field::T5);
    input.t6 = FieldInteger(Field::T6);
    input.capacityP = FieldInteger(Field::EP);
    input.packetTotal = FieldInteger(Field::Paket);
    input.failures = true;
    return input;
}

TheoryInput TheoryInputOf(const ModelState& state, bool failures) {
    TheoryInput input;
    input.lambda1 = state.lambda1;
    input.t2 = state.t2;
    input.t3 = state.t3;
    input.t4 = state.t4;
    input.t5 = state.t5;
    input.t6 = state.t6;
    input.capacityP = state.capacityP;
    input.packetTotal = state.packetTotal;
    input.failures = failures;
    return input;
}

} // namespace packetsim
